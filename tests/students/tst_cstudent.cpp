#include "res/resourceids.h"
#include "students/studentmessages.h"
#include "support/studenteditor.h"
#include "ui/updown.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int grade = 5;

// The working database with one class (Class_ID 1) of school 37, and a clock that makes the
// editor guess the year of birth given.
class EditorFixture
{
public:
    explicit EditorFixture(int guessedYear = 2001)
    {
        g_szConnection = connectionStringFor(workingDatabasePath());
        RenewRecordset();
        MainWindowFixture::execute(QStringLiteral(
            "INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (37, 5, 1, 1)"));
        g_strClassId = QStringLiteral("1");
        g_strSchoolId = QStringLiteral("37");
        g_strClassNumber = QString::number(grade);
        setGuessedYear(guessedYear);
    }
    ~EditorFixture() { CStudent::setClock({}); }

    static void setGuessedYear(int year)
    {
        CStudent::setClock([year] { return QDate(year + grade + 6, 6, 15); });
    }

    MainWindowFixture main;
};

// Shows an editor and runs action on it while it is shown; returns what DoModal returned.
int showEditor(const std::function<void(CStudent*)>& action, bool edit = false, int studentId = -1)
{
    CStudent editor;
    editor.m_bEdit = edit;
    if (edit)
        g_strStudentId = QString::number(studentId);
    whenModal<CStudent>([&](CStudent* shown) { action(shown); });
    return editor.DoModal();
}

DropDownList* dayList(CStudent* editor)
{
    return editor->item<DropDownList>(IDC_STUDENT_DAY);
}

DropDownList* monthList(CStudent* editor)
{
    return editor->item<DropDownList>(IDC_STUDENT_MONTH);
}

QLineEdit* yearEdit(CStudent* editor)
{
    return editor->item<QLineEdit>(IDC_STUDENT_YEAR);
}

QStringList entries(const DropDownList* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

QStringList twoDigitTexts(int last)
{
    QStringList texts;
    for (int n = 1; n <= last; ++n)
        texts << QString::asprintf("%02d", n);
    return texts;
}

void save(CStudent* editor)
{
    QTest::mouseClick(editor->item<QPushButton>(IDOK), Qt::LeftButton);
}

int insertStudent(const QString& values)
{
    MainWindowFixture::execute(QStringLiteral("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, "
                                              "Day, Month, Year, Sex) VALUES (")
                               + values + QLatin1Char(')'));
    return MainWindowFixture::column(QStringLiteral("SELECT max(Student_ID) FROM Students")).value(0).toInt();
}

const StudentEntry aram {
    QStringLiteral("Սարգսյան"), QStringLiteral("Արամ"), QStringLiteral("Վահանի"), 5, 3, QLatin1Char('m')};

} // namespace

class TestCStudent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensEmptyWithTheGuessedYear_data()
    {
        QTest::addColumn<QString>("classNumber");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("year");
        QTest::newRow("grade 5 in 2012") << "5" << QDate(2012, 9, 1) << "2001";
        QTest::newRow("grade 1 in 2012") << "1" << QDate(2012, 12, 31) << "2005";
        QTest::newRow("grade 12 on new year's day") << "12" << QDate(2025, 1, 1) << "2007";
    }
    void opensEmptyWithTheGuessedYear()
    {
        QFETCH(QString, classNumber);
        QFETCH(QDate, today);
        QFETCH(QString, year);
        EditorFixture fixture;
        g_strClassNumber = classNumber;
        CStudent::setClock([today] { return today; });

        showEditor([&](CStudent* editor) {
            QCOMPARE(yearEdit(editor)->text(), year);
            for (int id : {IDC_STUDENT_LAST_NAME, IDC_STUDENT_NAME, IDC_STUDENT_PATRONYMIC})
                QVERIFY(editor->item<QLineEdit>(id)->text().isEmpty());
            QVERIFY(!editor->item<QRadioButton>(IDC_STUDENT_MALE)->isChecked());
            QVERIFY(!editor->item<QRadioButton>(IDC_STUDENT_FEMALE)->isChecked());
            QCOMPARE(entries(dayList(editor)), twoDigitTexts(31));
            QCOMPARE(entries(monthList(editor)), twoDigitTexts(12));
            QCOMPARE(dayList(editor)->currentIndex(), -1);
            QCOMPARE(monthList(editor)->currentIndex(), -1);
            QCOMPARE(editor->focusWidget(), editor->GetDlgItem(IDC_STUDENT_LAST_NAME));
        });
    }

    void showsItsTexts_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("button");
        QTest::newRow("adding") << false << QStringLiteral("Ավելացնել");
        QTest::newRow("changing") << true << QStringLiteral("Փոփոխել");
    }
    void showsItsTexts()
    {
        QFETCH(bool, edit);
        QFETCH(QString, button);
        EditorFixture fixture;
        const int student = insertStudent(QStringLiteral("1, 37, 'Ա', 'Բ', 'Գ', 1, 1, 2001, 1"));
        const QList<std::pair<int, QString>> texts {
            {IDC_STUDENT_HEADING, QStringLiteral("Լրացնել  Armenian Unicode -ով")},
            {IDC_STUDENT_BIRTH_LABEL, QStringLiteral("ծննդյան  (օր/ամիս/տարի)")},
            {IDC_STUDENT_LAST_NAME_LABEL, QStringLiteral("Ազգանուն")},
            {IDC_STUDENT_NAME_LABEL, QStringLiteral("Անուն")},
            {IDC_STUDENT_PATRONYMIC_LABEL, QStringLiteral("Հայրանուն")},
            {IDC_STUDENT_SEX_LABEL, QStringLiteral("Սեռը")},
            {IDC_STUDENT_MALE, QStringLiteral("արական")},
            {IDC_STUDENT_FEMALE, QStringLiteral("իգական")},
            {IDOK, button},
            {IDCANCEL, QStringLiteral("Փակել")},
        };
        showEditor(
            [&](CStudent* editor) {
                QVERIFY(!(editor->windowFlags() & Qt::WindowTitleHint));
                for (const auto& [id, text] : texts)
                    QCOMPARE(controlText(editor->GetDlgItem(id)), text);
            },
            edit, student);
    }

    void dayListFollowsTheMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QList<int>>("months");
        QTest::addColumn<int>("days");
        QTest::newRow("April") << 2001 << QList<int> {4} << 30;
        QTest::newRow("February of a common year") << 2001 << QList<int> {2} << 28;
        QTest::newRow("February of a leap year") << 2004 << QList<int> {2} << 29;
        QTest::newRow("February 2000") << 2000 << QList<int> {2} << 29;
        QTest::newRow("February 1900") << 1900 << QList<int> {2} << 28;
        QTest::newRow("February 2100") << 2100 << QList<int> {2} << 28;
        QTest::newRow("April, February, then January") << 2001 << QList<int> {4, 2, 1} << 31;
        QTest::newRow("February, then June") << 2004 << QList<int> {2, 6} << 30;
        QTest::newRow("June, then February") << 2001 << QList<int> {6, 2} << 28;
    }
    void dayListFollowsTheMonth()
    {
        QFETCH(int, year);
        QFETCH(QList<int>, months);
        QFETCH(int, days);
        EditorFixture fixture(year);
        showEditor([&](CStudent* editor) {
            for (int month : months)
                MainWindowFixture::choose(monthList(editor), month - 1);
            QCOMPARE(entries(dayList(editor)), twoDigitTexts(days));
        });
    }

    // Whatever order year, month and day are picked in, a date that does not exist is never
    // chosen, so never stored.
    void chosenDayStaysOnlyWhereItExists_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("day");
        QTest::addColumn<QList<int>>("months");
        QTest::addColumn<QString>("yearKeys"); // 'u' Up, 'd' Down in the year edit
        QTest::addColumn<QString>("stored"); // day|month|year, empty when refused
        QTest::newRow("31, then June") << 2001 << 31 << QList<int> {6} << ""
                                       << "";
        QTest::newRow("15, then April") << 2001 << 15 << QList<int> {4} << ""
                                        << "15|4|2001";
        QTest::newRow("30, then February") << 2004 << 30 << QList<int> {2} << ""
                                           << "";
        QTest::newRow("29, then February of a leap year") << 2004 << 29 << QList<int> {2} << ""
                                                          << "29|2|2004";
        QTest::newRow("29, then February 1900") << 1900 << 29 << QList<int> {2} << ""
                                                << "";
        QTest::newRow("29 February 2004, then a year down") << 2004 << 29 << QList<int> {2} << "d"
                                                            << "";
        QTest::newRow("29 February 1901, down to 1900") << 1901 << 29 << QList<int> {2} << "d"
                                                        << "";
        QTest::newRow("28 through February and March") << 2001 << 28 << QList<int> {2, 3} << ""
                                                       << "28|3|2001";
        QTest::newRow("31, then February and March") << 2001 << 31 << QList<int> {2, 3} << "ud"
                                                     << "";
    }
    void chosenDayStaysOnlyWhereItExists()
    {
        QFETCH(int, year);
        QFETCH(int, day);
        QFETCH(QList<int>, months);
        QFETCH(QString, yearKeys);
        QFETCH(QString, stored);
        EditorFixture fixture(year);
        StudentEntry entry = aram;
        entry.day = day;
        entry.month = 0;
        showEditor([&](CStudent* editor) {
            entry.enterInto(editor);
            for (int month : months)
                MainWindowFixture::choose(monthList(editor), month - 1);
            yearEdit(editor)->setFocus();
            for (const QChar key : yearKeys)
                QTest::keyClick(yearEdit(editor), key == QLatin1Char('u') ? Qt::Key_Up : Qt::Key_Down);
            save(editor);
            if (stored.isEmpty()) {
                QCOMPARE(fixture.main.messages, std::deque<QString> {StudentMessage::fillEmptyFields});
                QCOMPARE(editor->focusWidget(), dayList(editor));
            }
        });
        QCOMPARE(storedStudents(),
                 stored.isEmpty() ? QStringList() : QStringList {"Սարգսյան|Արամ|Վահանի|" + stored + "|1|1|37"});
    }

    void yearSteps_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("how"); // "up", "down" keys or "spin up", "spin down"
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("februaryDays");
        QTest::newRow("Up into a leap year") << 2011 << "up"
                                             << "2012" << 29;
        QTest::newRow("Down out of a leap year") << 2012 << "down"
                                                 << "2011" << 28;
        QTest::newRow("Up into 2000") << 1999 << "up"
                                      << "2000" << 29;
        QTest::newRow("Down into 1900") << 1901 << "down"
                                        << "1900" << 28;
        QTest::newRow("Up into 2100") << 2099 << "up"
                                      << "2100" << 28;
        QTest::newRow("spin up into a leap year") << 2011 << "spin up"
                                                  << "2012" << 29;
        QTest::newRow("spin down out of a leap year") << 2012 << "spin down"
                                                      << "2011" << 28;
    }
    void yearSteps()
    {
        QFETCH(int, year);
        QFETCH(QString, how);
        QFETCH(QString, shown);
        QFETCH(int, februaryDays);
        EditorFixture fixture(year);
        showEditor([&](CStudent* editor) {
            MainWindowFixture::choose(monthList(editor), 1);
            QLineEdit* const edit = yearEdit(editor);
            edit->setFocus();
            const bool up = how.endsWith(QLatin1String("up"));
            if (how.startsWith(QLatin1String("spin"))) {
                const UpDown* const spin = editor->item<UpDown>(IDC_STUDENT_YEAR_SPIN);
                QTest::mouseClick(up ? spin->upArrow() : spin->downArrow(), Qt::LeftButton);
            } else {
                QTest::keyClick(edit, up ? Qt::Key_Up : Qt::Key_Down);
                // Up leaves the caret at the start; Down selects the year's four digits.
                QCOMPARE(edit->selectedText(), up ? QString() : shown);
                if (up)
                    QCOMPARE(edit->cursorPosition(), 0);
            }
            QCOMPARE(edit->text(), shown);
            QCOMPARE(entries(dayList(editor)), twoDigitTexts(februaryDays));

            // Back where it started.
            QTest::keyClick(edit, up ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(edit->text(), QString::number(year));
            QCOMPARE(dayList(editor)->count(), QDate::isLeapYear(year) ? 29 : 28);
        });
    }

    void yearStepsLeaveOtherMonthsAlone()
    {
        EditorFixture fixture(2012);
        showEditor([&](CStudent* editor) {
            yearEdit(editor)->setFocus();
            QTest::keyClick(yearEdit(editor), Qt::Key_Down);
            QCOMPARE(dayList(editor)->count(), 31);
            MainWindowFixture::choose(monthList(editor), 3);
            QTest::keyClick(yearEdit(editor), Qt::Key_Down);
            QCOMPARE(dayList(editor)->count(), 30);
        });
    }

    void otherKeysDoNothingInTheYear_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("digit") << int(Qt::Key_7) << "7";
        QTest::newRow("letter") << int(Qt::Key_unknown) << "ա";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << "";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b";
        QTest::newRow("Home") << int(Qt::Key_Home) << "";
        QTest::newRow("End") << int(Qt::Key_End) << "";
        QTest::newRow("Left") << int(Qt::Key_Left) << "";
        QTest::newRow("Right") << int(Qt::Key_Right) << "";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b";
    }
    void otherKeysDoNothingInTheYear()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        EditorFixture fixture;
        bool stillShown = false;
        const int result = showEditor([&](CStudent* editor) {
            QLineEdit* const edit = yearEdit(editor);
            edit->setFocus();
            edit->setCursorPosition(2);
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), text, Qt::NoModifier);
            QCOMPARE(edit->text(), QStringLiteral("2001"));
            QCOMPARE(edit->cursorPosition(), 2);
            stillShown = editor->isVisible();
            QTest::mouseClick(editor->item<QPushButton>(IDCANCEL), Qt::LeftButton);
        });
        QVERIFY(stillShown);
        QCOMPARE(result, int(IDCANCEL));
    }

    void escapeElsewhereCloses()
    {
        EditorFixture fixture;
        const int result = showEditor([](CStudent* editor) {
            typeKeys(editor->GetDlgItem(IDC_STUDENT_NAME), QStringLiteral("Ան"));
            QTest::keyClick(editor->GetDlgItem(IDC_STUDENT_NAME), Qt::Key_Escape);
        });
        QCOMPARE(result, int(IDCANCEL));
        QCOMPARE(storedStudents(), QStringList());
    }

    void pastedYearIsTakenBack()
    {
        EditorFixture fixture;
        QGuiApplication::clipboard()->setText(QStringLiteral("1850"));
        showEditor([](CStudent* editor) {
            aram.enterInto(editor);
            yearEdit(editor)->selectAll();
            yearEdit(editor)->paste();
            QCOMPARE(yearEdit(editor)->text(), QStringLiteral("2001"));
            save(editor);
        });
        QCOMPARE(storedStudents(), QStringList {"Սարգսյան|Արամ|Վահանի|5|3|2001|1|1|37"});
    }

    // Enter moves the focus as Tab does (Shift+Enter as Shift+Tab) and never saves, even with
    // every field filled in.
    void enterMovesOnLikeTab_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("shift");
        for (int id : {IDC_STUDENT_LAST_NAME, IDC_STUDENT_PATRONYMIC, IDC_STUDENT_MALE, IDC_STUDENT_DAY,
                       IDC_STUDENT_MONTH, IDC_STUDENT_YEAR, IDOK, IDCANCEL}) {
            QTest::addRow("from %d", id) << id << false;
            QTest::addRow("back from %d", id) << id << true;
        }
    }
    void enterMovesOnLikeTab()
    {
        QFETCH(int, from);
        QFETCH(bool, shift);
        EditorFixture fixture;
        bool stillShown = false;
        showEditor([&](CStudent* editor) {
            aram.enterInto(editor);
            QWidget* const start = editor->GetDlgItem(from);
            const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
            start->setFocus();
            QTest::keyClick(start, shift ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            QWidget* const afterTab = editor->focusWidget();
            QVERIFY(afterTab != start);
            for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
                start->setFocus();
                QTest::keyClick(start, enter, modifiers);
                QCOMPARE(editor->focusWidget(), afterTab);
            }
            stillShown = editor->isVisible();
        });
        QVERIFY(stillShown);
        QCOMPARE(storedStudents(), QStringList());
        QCOMPARE(fixture.main.messages, std::deque<QString>());
    }

    void checksBeforeSaving_data()
    {
        QTest::addColumn<StudentEntry>("entry");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        const QString empty = StudentMessage::fillEmptyFields;
        const QString capital = StudentMessage::firstLetterCapital;
        auto with = [](std::function<void(StudentEntry&)> change) {
            StudentEntry entry = aram;
            change(entry);
            return entry;
        };
        QTest::newRow("no last name") << with([](StudentEntry& e) { e.lastName.clear(); }) << empty
                                      << IDC_STUDENT_LAST_NAME;
        QTest::newRow("no name") << with([](StudentEntry& e) { e.name.clear(); }) << empty << IDC_STUDENT_NAME;
        QTest::newRow("no patronymic") << with([](StudentEntry& e) { e.patronymic.clear(); }) << empty
                                       << IDC_STUDENT_PATRONYMIC;
        QTest::newRow("last name in small letters")
            << with([](StudentEntry& e) { e.lastName = QStringLiteral("սարգսյան"); }) << capital
            << IDC_STUDENT_LAST_NAME;
        QTest::newRow("last name only a hyphen")
            << with([](StudentEntry& e) { e.lastName = QStringLiteral("-"); }) << capital << IDC_STUDENT_LAST_NAME;
        QTest::newRow("patronymic in small letters")
            << with([](StudentEntry& e) { e.patronymic = QStringLiteral("վահանի"); }) << capital
            << IDC_STUDENT_PATRONYMIC;
        QTest::newRow("small last name before an empty name") << with([](StudentEntry& e) {
            e.lastName = QStringLiteral("սարգսյան");
            e.name.clear();
        }) << capital << IDC_STUDENT_LAST_NAME;
        QTest::newRow("no day") << with([](StudentEntry& e) { e.day = 0; }) << empty << IDC_STUDENT_DAY;
        QTest::newRow("no month") << with([](StudentEntry& e) { e.month = 0; }) << empty << IDC_STUDENT_MONTH;
        QTest::newRow("neither day nor month") << with([](StudentEntry& e) {
            e.day = 0;
            e.month = 0;
        }) << empty << IDC_STUDENT_DAY;
        QTest::newRow("no sex, focus stays")
            << with([](StudentEntry& e) { e.sex = QLatin1Char('-'); }) << StudentMessage::sexNotGiven << int(IDOK);
    }
    void checksBeforeSaving()
    {
        QFETCH(StudentEntry, entry);
        QFETCH(QString, message);
        QFETCH(int, focus);
        EditorFixture fixture;
        showEditor([&](CStudent* editor) {
            entry.enterInto(editor);
            save(editor);
            QCOMPARE(fixture.main.messages, std::deque<QString> {message});
            QCOMPARE(editor->focusWidget(), editor->GetDlgItem(focus));
            QVERIFY(editor->isVisible());
            QCOMPARE(editor->item<QLineEdit>(IDC_STUDENT_LAST_NAME)->text(), entry.lastName);
            QCOMPARE(editor->item<QLineEdit>(IDC_STUDENT_PATRONYMIC)->text(), entry.patronymic);
        });
        QCOMPARE(storedStudents(), QStringList());
    }

    void addingWritesTheRow_data()
    {
        QTest::addColumn<StudentEntry>("entry");
        QTest::addColumn<QString>("stored");
        QTest::newRow("boy") << aram << "Սարգսյան|Արամ|Վահանի|5|3|2001|1|1|37";
        QTest::newRow("girl with a hyphen") << StudentEntry {QStringLiteral("Տեր-Պողոսյան"),
                                                             QStringLiteral("Անի"),
                                                             QStringLiteral("Սուրենի"),
                                                             31,
                                                             12,
                                                             QLatin1Char('f')}
                                            << "Տեր-Պողոսյան|Անի|Սուրենի|31|12|2001|0|1|37";
    }
    void addingWritesTheRow()
    {
        QFETCH(StudentEntry, entry);
        QFETCH(QString, stored);
        EditorFixture fixture;
        const int result = showEditor([&](CStudent* editor) {
            entry.enterInto(editor);
            save(editor);
        });
        QCOMPARE(result, int(IDOK));
        QCOMPARE(storedStudents(), QStringList {stored});
        QCOMPARE(fixture.main.messages, std::deque<QString>());
    }

    void changingKeepsClassAndSchool()
    {
        EditorFixture fixture;
        const int other = insertStudent(QStringLiteral("1, 37, 'Այլ', 'Աշակերտ', 'Մնացող', 2, 2, 2002, 1"));
        const int student = insertStudent(QStringLiteral("1, 37, 'Աբրահամյան', 'Նարե', 'Գագիկի', 17, 4, 2004, 0"));
        // What the add command would write must not reach a changed student.
        g_strClassId = QStringLiteral("2");
        g_strSchoolId = QStringLiteral("99");
        const int result = showEditor(
            [](CStudent* editor) {
                QCOMPARE(editor->item<QLineEdit>(IDC_STUDENT_LAST_NAME)->text(), QStringLiteral("Աբրահամյան"));
                QCOMPARE(editor->item<QLineEdit>(IDC_STUDENT_NAME)->text(), QStringLiteral("Նարե"));
                QCOMPARE(editor->item<QLineEdit>(IDC_STUDENT_PATRONYMIC)->text(), QStringLiteral("Գագիկի"));
                QCOMPARE(dayList(editor)->currentText(), QStringLiteral("17"));
                QCOMPARE(monthList(editor)->currentText(), QStringLiteral("04"));
                QCOMPARE(yearEdit(editor)->text(), QStringLiteral("2004"));
                QVERIFY(editor->item<QRadioButton>(IDC_STUDENT_FEMALE)->isChecked());
                // April has no 31st, also before another month is chosen.
                QCOMPARE(entries(dayList(editor)), twoDigitTexts(30));

                editor->item<QLineEdit>(IDC_STUDENT_NAME)->clear();
                typeKeys(editor->GetDlgItem(IDC_STUDENT_NAME), QStringLiteral("Նունե"));
                yearEdit(editor)->setFocus();
                QTest::keyClick(yearEdit(editor), Qt::Key_Up);
                save(editor);
            },
            true, student);
        QCOMPARE(result, int(IDOK));
        QCOMPARE(storedStudents(QStringLiteral("Student_ID = ") + QString::number(student)),
                 QStringList {"Աբրահամյան|Նունե|Գագիկի|17|4|2005|0|1|37"});
        QCOMPARE(storedStudents(QStringLiteral("Student_ID = ") + QString::number(other)),
                 QStringList {"Այլ|Աշակերտ|Մնացող|2|2|2002|1|1|37"});
    }

    void aStudentThatCannotBeLoadedIsNotShown()
    {
        EditorFixture fixture;
        CStudent editor;
        editor.m_bEdit = true;
        g_strStudentId = QStringLiteral("999");
        QCOMPARE(editor.DoModal(), int(IDCANCEL));
        QCOMPARE(fixture.main.reports.size(), size_t(1));
        QCOMPARE(storedStudents(), QStringList());
    }

    void aFailedSaveKeepsWhatWasTyped()
    {
        EditorFixture fixture;
        const int result = showEditor([&](CStudent* editor) {
            aram.enterInto(editor);
            MainWindowFixture::execute(QStringLiteral("DROP TABLE StudentsSubjects; DROP TABLE Students"));
            save(editor);
            QCOMPARE(fixture.main.reports.size(), size_t(1));
            QVERIFY(editor->isVisible());
            QCOMPARE(editor->item<QLineEdit>(IDC_STUDENT_NAME)->text(), aram.name);
            QCOMPARE(dayList(editor)->currentText(), QStringLiteral("05"));
        });
        QCOMPARE(result, int(IDCANCEL));
    }

    void constructionStartsANewStudent()
    {
        g_strStudentId = QStringLiteral("12");
        const CStudent editor;
        QCOMPARE(g_strStudentId, QStringLiteral("-1"));
        QVERIFY(!editor.m_bEdit);
    }

    // The name fields take what their set admits, typed key by key; the set follows the field
    // with the focus.
    void nameFieldsTakeTheirCharacters_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("last name: hyphen") << int(IDC_STUDENT_LAST_NAME) << "Տեր-Պետրոսյան"
                                           << "Տեր-Պետրոսյան";
        QTest::newRow("last name: no blank, digit or Latin") << int(IDC_STUDENT_LAST_NAME) << "Ա 1bա"
                                                             << "Աա";
        QTest::newRow("name: no hyphen") << int(IDC_STUDENT_NAME) << "Աննա-Մարիա"
                                         << "ԱննաՄարիա";
        QTest::newRow("patronymic: no blank") << int(IDC_STUDENT_PATRONYMIC) << "Արամի x"
                                              << "Արամի";
    }
    void nameFieldsTakeTheirCharacters()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        EditorFixture fixture;
        showEditor([&](CStudent* editor) {
            typeKeys(editor->GetDlgItem(field), typed);
            QCOMPARE(editor->item<QLineEdit>(field)->text(), shown);
            QTest::keyClick(editor->GetDlgItem(field), Qt::Key_Backspace);
            QCOMPARE(editor->item<QLineEdit>(field)->text(), shown.chopped(1));
        });
    }
};

QTEST_MAIN(TestCStudent)
#include "tst_cstudent.moc"
