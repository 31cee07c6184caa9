#include "res/maindialogids.h"
#include "res/resourceids.h"
#include "students/studentmessages.h"
#include "support/contextmenu.h"
#include "support/listhelpers.h"
#include "support/modalwatch.h"
#include "support/studenteditor.h"
#include "support/unexpecteddialogs.h"
#include "ui/listview.h"

#include <QPushButton>
#include <QTimer>

namespace {

// Two classes of school 37: grade 5 (Class_ID 1) and grade 7 (Class_ID 2). The second holds
// three students, listed as Աբրահամյան, Բաբայան, Սարգսյան; Բաբայան has results in two subjects.
struct School
{
    School()
    {
        MainWindowFixture::execute(QStringLiteral(
            "INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (37, 5, 1, 1), "
            "(37, 7, 1, 1);"
            "INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex) VALUES "
            "(2, 37, 'Սարգսյան', 'Արամ', 'Վահանի', 5, 3, 2004, 1), "
            "(2, 37, 'Աբրահամյան', 'Անի', 'Սուրենի', 1, 12, 2004, 0), "
            "(2, 37, 'Բաբայան', 'Նարե', 'Գագիկի', 17, 11, 2005, 0);"
            "INSERT INTO StudentsSubjects (Student_ID, Subject_ID) VALUES (3, 1), (3, 2), (1, 1)"));
        CStudent::setClock([] { return QDate(2012, 9, 1); });
    }
    ~School() { CStudent::setClock({}); }

    MainWindowFixture main;
};

// The user picks the class at row (0: grade 5, 1: grade 7).
void selectClass(CPelorinDlg* window, int row)
{
    window->session().schoolId = 37;
    window->classes()->FillClassList();
    classList(window)->setFocus();
    clickRow(classList(window), row);
}

// The user picks a student row; the edit and delete buttons come on.
void selectStudent(CPelorinDlg* window, int row)
{
    studentList(window)->setFocus();
    clickRow(studentList(window), row);
}

void clickButton(CPelorinDlg* window, int id)
{
    QTest::mouseClick(window->item<QPushButton>(id), Qt::LeftButton);
}

constexpr int LastNameColumn = 1;

StudentEntry student(const QString& lastName)
{
    return {lastName, QStringLiteral("Անի"), QStringLiteral("Արամի"), 2, 2, QLatin1Char('f')};
}

// Watches for the student editor for a while; records its mode and closes it with "Փակել".
struct EditorSeen
{
    bool opened = false;
    bool edit = false;
    bool stop = false;
};
void watchForEditor(std::shared_ptr<EditorSeen> seen, int triesLeft = 200)
{
    QTimer::singleShot(10, [seen, triesLeft] {
        if (seen->stop)
            return;
        if (auto* const editor = qobject_cast<CStudent*>(QApplication::activeModalWidget())) {
            seen->opened = true;
            seen->edit = editor->m_bEdit;
            editor->done(IDCANCEL);
            return;
        }
        if (triesLeft > 0)
            watchForEditor(seen, triesLeft - 1);
    });
}

} // namespace

class TestStudentCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void addingThreeInARow()
    {
        School school;
        QList<int> listedBeforeEachShowing;
        QStringList guessedYears;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            selectClass(window, 0);
            EditorSteps steps;
            for (const QString& name :
                 {QStringLiteral("Պետրոսյան"), QStringLiteral("Գրիգորյան"), QStringLiteral("Խաչատրյան"), QString()}) {
                steps.push_back([&, window, name](CStudent* editor) {
                    listedBeforeEachShowing << studentList(window)->itemCount();
                    guessedYears << editor->item<QLineEdit>(IDC_STUDENT_YEAR)->text();
                    QVERIFY(editor->item<QLineEdit>(IDC_STUDENT_LAST_NAME)->text().isEmpty());
                    if (name.isEmpty()) {
                        clickEditorButton(editor, IDCANCEL);
                        return;
                    }
                    student(name).enterInto(editor);
                    clickEditorButton(editor, IDOK);
                });
            }
            answerEditors(std::move(steps));
            clickButton(window, IDC_ADD_STUDENT);

            QCOMPARE(columnTexts(studentList(window), LastNameColumn),
                     (QStringList {"Գրիգորյան", "Խաչատրյան", "Պետրոսյան"}));
            QCOMPARE(window->focusWidget(), classList(window));
        });
        // Each showing starts empty with the year guessed again, the list already showing the last save.
        QCOMPARE(listedBeforeEachShowing, (QList<int> {0, 1, 2, 3}));
        QCOMPARE(guessedYears, (QStringList {"2001", "2001", "2001", "2001"}));
        QCOMPARE(storedStudents(QStringLiteral("Class_ID = 1")),
                 (QStringList {"Պետրոսյան|Անի|Արամի|2|2|2001|0|1|37", "Գրիգորյան|Անի|Արամի|2|2|2001|0|1|37",
                               "Խաչատրյան|Անի|Արամի|2|2|2001|0|1|37"}));
        QCOMPARE(school.main.messages, std::deque<QString>());
    }

    void closingAtOnceWritesNothingButRefills()
    {
        School school;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            selectClass(window, 1);
            answerEditors({[](CStudent* editor) {
                // Seven years older than grade 5: the guess follows the chosen class.
                QCOMPARE(editor->item<QLineEdit>(IDC_STUDENT_YEAR)->text(), QStringLiteral("1999"));
                // Stored meanwhile: the list shows it once the editor closes.
                MainWindowFixture::execute(QStringLiteral(
                    "INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex) "
                    "VALUES (2, 37, 'Զաքարյան', 'Գոռ', 'Տիգրանի', 3, 3, 2005, 1)"));
                clickEditorButton(editor, IDCANCEL);
            }});
            clickButton(window, IDC_ADD_STUDENT);
            QCOMPARE(columnTexts(studentList(window), LastNameColumn),
                     (QStringList {"Աբրահամյան", "Բաբայան", "Զաքարյան", "Սարգսյան"}));
            QCOMPARE(window->focusWidget(), classList(window));
        });
        QCOMPARE(storedStudents(QStringLiteral("Class_ID = 2")).size(), 4);
    }

    void editingSelectsTheStudentAgain_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("newLastName"); // empty: closed with "Փակել"
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("closed unchanged") << false << 1 << "" << QStringList {"Աբրահամյան", "Բաբայան", "Սարգսյան"};
        QTest::newRow("changed in place")
            << false << 1 << "Գալստյան" << QStringList {"Աբրահամյան", "Գալստյան", "Սարգսյան"};
        QTest::newRow("changed to sort last")
            << false << 0 << "Վարդանյան" << QStringList {"Բաբայան", "Սարգսյան", "Վարդանյան"};
        QTest::newRow("changed to sort first")
            << false << 2 << "Աարոնյան" << QStringList {"Աարոնյան", "Աբրահամյան", "Բաբայան"};
        QTest::newRow("double click") << true << 2 << "Ադամյան" << QStringList {"Աբրահամյան", "Ադամյան", "Բաբայան"};
    }
    void editingSelectsTheStudentAgain()
    {
        QFETCH(bool, doubleClick);
        QFETCH(int, row);
        QFETCH(QString, newLastName);
        QFETCH(QStringList, listed);
        School school;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            selectClass(window, 1);
            selectStudent(window, row);
            const int edited = studentList(window)->itemData(row);
            answerEditors({[&](CStudent* editor) {
                if (newLastName.isEmpty()) {
                    clickEditorButton(editor, IDCANCEL);
                    return;
                }
                editor->item<QLineEdit>(IDC_STUDENT_LAST_NAME)->clear();
                typeKeys(editor->GetDlgItem(IDC_STUDENT_LAST_NAME), newLastName);
                clickEditorButton(editor, IDOK);
            }});
            if (doubleClick)
                QTest::mouseDClick(
                    studentList(window)->viewport(), Qt::LeftButton, {},
                    studentList(window)->visualRect(studentList(window)->model()->index(row, 2)).center());
            else
                clickButton(window, IDC_EDIT_STUDENT);

            ListView* const list = studentList(window);
            QCOMPARE(columnTexts(list, LastNameColumn), listed);
            QCOMPARE(window->focusWidget(), list);
            QCOMPARE(list->itemData(list->selectionMark()), edited);
            QVERIFY(list->itemState(list->selectionMark()) & ListView::Selected);

            // Removing right away removes the student just edited.
            clickButton(window, IDC_DELETE_STUDENT);
            QCOMPARE(MainWindowFixture::column(
                         QStringLiteral("SELECT Student_ID FROM Students WHERE Student_ID = %1").arg(edited)),
                     QStringList());
            QCOMPARE(list->itemCount(), 2);
        });
        QCOMPARE(school.main.messages.size(), size_t(1));
    }

    void deleting_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("results"); // the subjects of Բաբայան's results left
        QTest::newRow("yes") << int(IDOK) << QStringList {"Աբրահամյան", "Սարգսյան"} << "";
        QTest::newRow("no") << int(IDCANCEL) << QStringList {"Աբրահամյան", "Բաբայան", "Սարգսյան"} << "1,2";
    }
    void deleting()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, listed);
        QFETCH(QString, results);
        School school;
        school.main.answers.push_back(answer);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            selectClass(window, 1);
            selectStudent(window, 1);
            clickButton(window, IDC_DELETE_STUDENT);

            ListView* const list = studentList(window);
            QCOMPARE(columnTexts(list, LastNameColumn), listed);
            if (answer == IDOK) {
                QCOMPARE(window->focusWidget(), classList(window));
                QCOMPARE(list->selectionMark(), -1);
            } else {
                QCOMPARE(window->focusWidget(), list);
                QCOMPARE(selectedRowText(list, LastNameColumn), QStringLiteral("Բաբայան"));
            }
        });
        // The question names the student and the class, and warns: the results go too.
        const QString question = QStringLiteral("Հեռացնե՞լ Նարե Բաբայանին (7Ա)");
        QCOMPARE(school.main.messages, std::deque<QString> {question});
        QCOMPARE(school.main.warnings, std::deque<QString> {question});
        QCOMPARE(MainWindowFixture::column(
                     QStringLiteral("SELECT group_concat(Subject_ID) FROM StudentsSubjects WHERE Student_ID = 3")),
                 QStringList {results.isEmpty() ? QString() : results});
        // Results of the other students stay.
        QCOMPARE(
            MainWindowFixture::column(QStringLiteral("SELECT count(*) FROM StudentsSubjects WHERE Student_ID = 1")),
            QStringList {"1"});
    }

    // Without a highlighted row the buttons are off, and the list's keys and the handlers
    // themselves do nothing and show nothing.
    void withoutASelectedRowNothingHappens_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("key");
        QTest::newRow("edit") << IDC_EDIT_STUDENT << int(Qt::Key_F2);
        QTest::newRow("delete") << IDC_DELETE_STUDENT << int(Qt::Key_Delete);
        QTest::newRow("results") << IDC_ASSESSMENT << int(Qt::Key_F4);
        QTest::newRow("add without a class") << IDC_ADD_STUDENT << int(Qt::Key_Insert);
    }
    void withoutASelectedRowNothingHappens()
    {
        QFETCH(int, button);
        QFETCH(int, key);
        School school;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            if (button != IDC_ADD_STUDENT)
                selectClass(window, 1);
            else
                window->classes()->FillClassList();
            studentList(window)->setFocus();
            QTest::keyClick(studentList(window), Qt::Key_Space);
            QVERIFY(!window->GetDlgItem(button)->isEnabled());
            const ModalWatch watch(window);
            QTest::keyClick(studentList(window), Qt::Key(key));
            // The handler reached in spite of the disabled button.
            Q_EMIT window->item<QPushButton>(button)->clicked();
            QTest::qWait(50);
            QCOMPARE(watch.seen(), QStringList());
        });
        QCOMPARE(school.main.messages, std::deque<QString>());
        QCOMPARE(storedStudents().size(), 3);
    }

    void aFailedDeleteIsReported()
    {
        School school;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            selectClass(window, 1);
            selectStudent(window, 0);
            MainWindowFixture::execute(QStringLiteral("DROP TABLE StudentsSubjects; DROP TABLE Students"));
            clickButton(window, IDC_DELETE_STUDENT);
            QCOMPARE(school.main.reports.size(), size_t(1));
            const QString report = school.main.reports.front();
            QVERIFY2(report.startsWith(StudentMessage::notRemoved + QStringLiteral("\n\n")), qPrintable(report));
            QVERIFY2(report.contains(QStringLiteral("no such table")), qPrintable(report));
            QCOMPARE(studentList(window)->itemCount(), 3);
            QVERIFY(window->isVisible());
        });
    }

    // The student list's own menu and keys reach the same commands as the buttons.
    void lastNameInTheDative_data()
    {
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("question");
        QTest::newRow("consonant") << "Սարգսյան"
                                   << "Հեռացնե՞լ Անի Սարգսյանին (5Ա)";
        QTest::newRow("vowel") << "Մարո"
                               << "Հեռացնե՞լ Անի Մարոյին (5Ա)";
        QTest::newRow("hyphenated") << "Տեր-Պետրոսյան"
                                    << "Հեռացնե՞լ Անի Տեր-Պետրոսյանին (5Ա)";
    }
    void lastNameInTheDative()
    {
        QFETCH(QString, lastName);
        QFETCH(QString, question);
        QCOMPARE(StudentMessage::removeStudent(QStringLiteral("Անի"), lastName, QStringLiteral("5Ա")), question);
    }

    void theListOffersTheCommands_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("outcome");
        const QString add = QStringLiteral("Ավելացնել աշակերտ");
        const QString edit = QStringLiteral("Խմբագրել աշակերտի տվյալները");
        const QString remove = QStringLiteral("Հեռացնել աշակերտին");
        for (const bool byKey : {false, true}) {
            const char* const way = byKey ? "key" : "menu";
            QTest::addRow("add, %s", way) << add << int(Qt::Key_Insert) << byKey << "new student";
            QTest::addRow("change, %s", way) << edit << int(Qt::Key_F2) << byKey << "changed student";
            QTest::addRow("remove, %s", way) << remove << int(Qt::Key_Delete) << byKey << "question";
        }
    }
    void theListOffersTheCommands()
    {
        QFETCH(QString, entry);
        QFETCH(int, key);
        QFETCH(bool, byKey);
        QFETCH(QString, outcome);
        School school;
        school.main.answers.push_back(IDCANCEL);
        auto seen = std::make_shared<EditorSeen>();
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            selectClass(window, 1);
            selectStudent(window, 1);
            watchForEditor(seen);
            if (byKey) {
                // The keys are the list's own shortcuts: they act only where the list has the focus.
                QVERIFY(QTest::qWaitForWindowActive(window));
                studentList(window)->setFocus();
                QTRY_VERIFY(studentList(window)->hasFocus());
                QTest::keyClick(studentList(window), Qt::Key(key));
            } else
                chooseFromContextMenu(studentList(window), 1, entry);
            seen->stop = true;
            QCOMPARE(columnTexts(studentList(window), LastNameColumn),
                     (QStringList {"Աբրահամյան", "Բաբայան", "Սարգսյան"}));
        });
        QCOMPARE(seen->opened, outcome != "question");
        QCOMPARE(seen->edit, outcome == "changed student");
        const auto asked = outcome == "question" ? std::deque<QString> {QStringLiteral("Հեռացնե՞լ Նարե Բաբայանին (7Ա)")}
                                                 : std::deque<QString> {};
        QCOMPARE(school.main.messages, asked);
        QVERIFY(school.main.reports.empty());
    }
};

QTEST_MAIN(TestStudentCommands)
#include "tst_studentcommands.moc"
