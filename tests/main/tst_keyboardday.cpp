#include "assessment/cgnahatum.h"
#include "classes/cclasses.h"
#include "main/mainmessages.h"
#include "reportwindows/linkedreportwindows.h"
#include "reportwindows/reportdialog.h"
#include "res/assessmentdialogids.h"
#include "res/classdialogids.h"
#include "res/maindialogids.h"
#include "res/studentdialogids.h"
#include "students/cstudent.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "support/reportfiles.h"
#include "support/typing.h"
#include "ui/dialogbuilder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <deque>
#include <memory>

// A secretary's whole job with the keyboard alone: a new school, a class, three students, one
// student's results and a class report, through the program's real dialogs.
namespace {

struct StudentKeys
{
    QString lastName, name, patronymic;
    QString day, month, year; // typed as digits
    bool male;
};

const StudentKeys students[] = {
    {"Հակոբյան", "Արամ", "Գևորգի", "05", "03", "2010", true},
    {"Մկրտչյան", "Նարե", "Արմենի", "17", "11", "2009", false},
    {"Ավետիսյան", "Սոնա", "Տիգրանի", "9", "12", "2008", false},
};
const QStringList results {"9", "10", "8", "7", "10", "9"};

// Without a window manager nothing hands the keyboard back to the window on top when a dialog
// closes: the test does what the window manager would.
QWidget* receiver()
{
    QWidget* const modal = QApplication::activeModalWidget();
    if (modal && !QApplication::activePopupWidget() && QApplication::activeWindow() != modal) {
        modal->activateWindow();
        // A dialog counts as active while its owner is (qWaitForWindowActive): wait for the dialog.
        if (!QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }))
            qWarning("%s did not become active", modal->metaObject()->className());
    }
    return keyReceiver();
}

QWidget* focused()
{
    receiver();
    return QApplication::focusWidget();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* const receiver = ::receiver();
    QVERIFY(receiver);
    QTest::keyClick(receiver, key, modifiers);
}

void type(const QString& text)
{
    for (const QChar c : text)
        typeChar(receiver(), c);
}

QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName()
        + QLatin1Char(' ') + QString::number(controlId(widget));
}

// Presses key (Tab, or Enter where it moves on) until target has the focus.
void moveFocusTo(const QWidget* target, Qt::Key key = Qt::Key_Tab)
{
    for (int presses = 0; presses < 24 && focused() != target; ++presses)
        press(key);
    QVERIFY2(focused() == target,
             qPrintable(QStringLiteral("the focus is at %1, not at %2").arg(describe(focused()), describe(target))));
}

// Once list has dropped down, a key (Latin) or the start of an entry (typed) finds the entry,
// and Enter takes it.
void chooseInDroppedList(DropDownList* list, const QString& start, Qt::Key key = Qt::Key_unknown)
{
    QTRY_VERIFY(list->view()->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), list->view()->window());
    if (key != Qt::Key_unknown)
        press(key);
    type(start);
    press(Qt::Key_Return);
    QTRY_VERIFY(!list->view()->isVisible());
}

// The program's messages are the real boxes: each expected one is read and answered by Enter.
void answerNextMessage(QStringList& seen)
{
    whenModal<CMesage>([&seen](CMesage* message) {
        seen << message->m_strText;
        press(Qt::Key_Return);
        QVERIFY(!message->isVisible());
    });
}

// Ctrl+N, then the state, region and school chosen in the lists that open one after the other,
// the details typed, Tab to the confirm button and Space.
void startSchool(CPelorinDlg* window, QStringList& messages)
{
    pressCtrl(receiver(), 'N');
    chooseInDroppedList(window->item<DropDownList>(IDC_STATE_LIST), QStringLiteral("Լ")); // Լոռի
    chooseInDroppedList(window->item<DropDownList>(IDC_REGION_LIST), QStringLiteral("Վ")); // Վանաձոր
    chooseInDroppedList(window->item<DropDownList>(IDC_SCHOOL_LIST), QString(), Qt::Key_End);
    QVERIFY(!QApplication::activePopupWidget());

    QCOMPARE(focused(), window->GetDlgItem(IDC_DIRECTOR_LAST_NAME));
    for (const char* const detail : {"Պետրոսյան", "Անահիտ", "vanadzor11@school.am"}) {
        type(QString::fromUtf8(detail));
        press(Qt::Key_Return);
    }
    type(QStringLiteral("(322) 2-11-11"));
    moveFocusTo(window->GetDlgItem(IDOK));
    answerNextMessage(messages);
    press(Qt::Key_Space);
    QCOMPARE(window->session().schoolState, SchoolState::Confirmed);
}

// Insert in the class list; the number typed, the type chosen by Space and an arrow key, Enter.
void addClass(CPelorinDlg* window)
{
    moveFocusTo(classList(window));
    whenModal<CClasses>([](CClasses* editor) {
        QCOMPARE(focused(), editor->GetDlgItem(IDC_CLASS_NUMBER_LIST));
        type(QStringLiteral("11"));
        QCOMPARE(controlText(editor->GetDlgItem(IDC_CLASS_NUMBER_LIST)), QStringLiteral("11"));
        moveFocusTo(editor->GetDlgItem(IDC_CLASS_TYPE_NATURAL_SCIENCES));
        press(Qt::Key_Space);
        press(Qt::Key_Down); // the economics class, below in the same column
        press(Qt::Key_Return);
        QVERIFY(!editor->isVisible());
    });
    press(Qt::Key_Insert);
    QCOMPARE(classList(window)->itemCount(), 1);
    // The new class is chosen by the arrow key.
    QCOMPARE(focused(), classList(window));
    press(Qt::Key_Down);
    QCOMPARE(selectedRowText(classList(window), 0), QStringLiteral("11"));
}

// The names typed with Enter between them, the sex by Space (an arrow first for the second
// button), the date as digits; Ctrl+Enter confirms.
void enterStudent(CStudent* editor, const StudentKeys& student)
{
    for (const QString& name : {student.lastName, student.name, student.patronymic}) {
        type(name);
        press(Qt::Key_Return);
    }
    QCOMPARE(focused(), editor->GetDlgItem(IDC_STUDENT_MALE));
    if (!student.male)
        press(Qt::Key_Down);
    press(Qt::Key_Space);
    moveFocusTo(editor->GetDlgItem(IDC_STUDENT_DAY), Qt::Key_Return);
    type(student.day);
    press(Qt::Key_Return);
    QCOMPARE(focused(), editor->GetDlgItem(IDC_STUDENT_MONTH));
    type(student.month);
    press(Qt::Key_Return);
    QCOMPARE(focused(), editor->GetDlgItem(IDC_STUDENT_YEAR));
    type(student.year);
    press(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!editor->isVisible());
}

// Saving a student opens the editor afresh for the next one; Esc ends.
void answerStudentEditors(std::shared_ptr<std::deque<const StudentKeys*>> entered)
{
    whenModal<CStudent>([entered](CStudent* editor) {
        QCOMPARE(focused(), editor->GetDlgItem(IDC_STUDENT_LAST_NAME));
        if (entered->empty()) {
            press(Qt::Key_Escape);
            QVERIFY(!editor->isVisible());
            return;
        }
        enterStudent(editor, *entered->front());
        entered->pop_front();
        // Polled for once this one is gone: the editor shows afresh.
        answerStudentEditors(entered);
    });
}

void answerStudentEditors(std::initializer_list<const StudentKeys*> entered)
{
    answerStudentEditors(std::make_shared<std::deque<const StudentKeys*>>(entered));
}

// The first two students by the menu (Alt and the Latin key of "Աշակերտ", Enter on its first
// entry), the third by Insert in the student list.
void addStudents(CPelorinDlg* window)
{
    answerStudentEditors({&students[0], &students[1]});
    press(Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    press(Qt::Key_Return);
    QCOMPARE(studentList(window)->itemCount(), 2);

    answerStudentEditors({&students[2]});
    moveFocusTo(studentList(window));
    press(Qt::Key_Insert);
    QCOMPARE(studentList(window)->itemCount(), 3);
}

// The second student reached by the arrow keys in the student list, F4; the subject chosen by
// the arrow keys, the semesters typed with Enter between them, Ctrl+Enter.
void enterResults(CPelorinDlg* window, QString& subject)
{
    moveFocusTo(studentList(window));
    for (int presses = 0; presses < 4 && selectedRowText(studentList(window), 1) != students[1].lastName; ++presses)
        press(Qt::Key_Down);
    QCOMPARE(selectedRowText(studentList(window), 1), students[1].lastName);
    whenModal<CGnahatum>([&subject](CGnahatum* editor) {
        QCOMPARE(focused(), editor->GetDlgItem(IDC_SUBJECT_LIST));
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        subject = controlText(editor->GetDlgItem(IDC_SUBJECT_LIST));
        for (const QString& result : results) {
            press(Qt::Key_Return);
            type(result);
        }
        press(Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!editor->isVisible());
    });
    press(Qt::Key_F4);
}

// Ctrl+P in the class list; Tab to "save as CSV", Space; Enter takes the name the save dialog
// offers; Esc closes the report dialog.
void saveClassReport(CPelorinDlg* window)
{
    moveFocusTo(classList(window));
    whenModal<CReportDialog>([](CReportDialog* dialog) {
        QPushButton* csv = nullptr;
        for (QPushButton* const button : dialog->findChildren<QPushButton*>()) {
            if (button->text().contains(QLatin1String("CSV")))
                csv = button;
        }
        QVERIFY(csv);
        moveFocusTo(csv);
        whenModal<CMyFileDialog>([](CMyFileDialog* files) {
            moveFocusTo(files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")));
            press(Qt::Key_Return);
            QVERIFY(!files->isVisible());
        });
        press(Qt::Key_Space);
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        press(Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
    });
    pressCtrl(receiver(), 'P');
}

QStringList inSchoolFile(const QString& schoolFile, const char* sql)
{
    return MainWindowFixture::columnInSchoolFile(schoolFile, QString::fromUtf8(sql));
}

} // namespace

class TestKeyboardDay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        failOnUnexpectedDialogs();
        setReportWindowsSource(linkedReportWindows);
    }

    void wholeJobByKeys()
    {
        MainWindowFixture fixture;
        // The real message boxes and file dialogs: what the walk does not expect stays open and
        // fails the test.
        CMesage::setTestHook({});
        CMyFileDialog::setTestHook({});
        QStringList messages;
        QString schoolFile;
        QString subject;
        QString schoolName;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            startSchool(window, messages);
            schoolFile = window->session().schoolFile;
            schoolName = controlText(window->GetDlgItem(IDC_SCHOOL_LIST));
            addClass(window);
            addStudents(window);
            enterResults(window, subject);
            saveClassReport(window);
            pressCtrl(receiver(), 'Q');
            QVERIFY(!window->isVisible());
        });
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(messages, QStringList {MainMessage::schoolFileCreated(schoolFile)});

        // The school file on disk, opened afresh, holds every step.
        QVERIFY(QFile::exists(schoolFile));
        QVERIFY(schoolName.startsWith(QStringLiteral("Վանաձոր")));
        QCOMPARE(
            inSchoolFile(schoolFile,
                         "SELECT st.StateName || '|' || r.RegionName || '|' || s.SchoolName || '|' || s.DirLastName "
                         "|| '|' || s.DirFirstName || '|' || s.Email || '|' || s.SchoolPhone FROM Sel "
                         "JOIN Schools s ON s.School_ID = Sel.ID JOIN Regions r ON r.Region_ID = s.Region_ID "
                         "JOIN States st ON st.State_ID = r.STATE_ID"),
            QStringList {QStringLiteral("Լոռի|Վանաձոր|") + schoolName
                         + QStringLiteral("|Պետրոսյան|Անահիտ|vanadzor11@school.am|(322) 2-11-11")});
        QCOMPARE(inSchoolFile(schoolFile,
                              "SELECT c.SubClass_ID || n.ClassName || '|' || t.ClassTypeName FROM Classes c "
                              "JOIN NameOfClasses n ON n.ClassName_ID = c.ClassName_ID "
                              "JOIN TypeOfClasses t ON t.ClassType_ID = c.ClassType_ID "
                              "JOIN Sel ON c.School_ID = Sel.ID"),
                 QStringList {QStringLiteral("11Ա|Տնտեսագիտական")});
        QStringList expectedStudents;
        for (const StudentKeys& student : students)
            expectedStudents << QStringList {student.lastName,
                                             student.name,
                                             student.patronymic,
                                             QString::number(student.day.toInt()),
                                             QString::number(student.month.toInt()),
                                             student.year,
                                             student.male ? "1" : "0",
                                             "11Ա"}
                                    .join(QLatin1Char('|'));
        QCOMPARE(inSchoolFile(schoolFile,
                              "SELECT s.LastName || '|' || s.Name || '|' || s.ThirdName || '|' || s.Day || '|' || "
                              "s.Month || '|' || s.Year || '|' || s.Sex || '|' || c.SubClass_ID || n.ClassName "
                              "FROM Students s JOIN Classes c ON c.Class_ID = s.Class_ID "
                              "JOIN NameOfClasses n ON n.ClassName_ID = c.ClassName_ID ORDER BY s.Student_ID"),
                 expectedStudents);
        QVERIFY(!subject.isEmpty());
        QCOMPARE(
            inSchoolFile(schoolFile,
                         "SELECT s.LastName || '|' || j.SubjectName || '|' || r.Result1 || ' ' || r.Result2 || ' ' "
                         "|| r.Result3 || ' ' || r.Result4 || ' ' || r.Result5 || ' ' || r.Result6 "
                         "FROM StudentsSubjects r JOIN Students s ON s.Student_ID = r.Student_ID "
                         "JOIN Subjects j ON j.Subject_ID = r.Subject_ID"),
            QStringList {students[1].lastName + QLatin1Char('|') + subject + QLatin1Char('|')
                         + results.join(QLatin1Char(' '))});

        // The report saved under the name offered for the class, listing its students.
        const QStringList reports = QDir(fixture.home().path()).entryList({QStringLiteral("*.csv")}, QDir::Files);
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports.front().contains(QRegularExpression(QStringLiteral("11_?Ա"))), qPrintable(reports.front()));
        QFile report(QDir(fixture.home().path()).filePath(reports.front()));
        QVERIFY(report.open(QIODevice::ReadOnly));
        QStringList cells;
        for (const QStringList& row : reportfiles::parseCsv(QString::fromUtf8(report.readAll()).remove(QChar(0xFEFF))))
            cells += row;
        for (const StudentKeys& student : students)
            QVERIFY2(cells.filter(student.lastName).size() == 1, qPrintable(student.lastName));
    }
};

QTEST_MAIN(TestKeyboardDay)
#include "tst_keyboardday.moc"
