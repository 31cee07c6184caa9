/*
 * Runs the new school year command through the real window, by keys and by context menu, and
 * compares whole tables before and after. makeSchoolOfAllGrades writes a school file with known
 * rows, openSchool loads it into the window, and afterOneYear computes from the old rows what the
 * command should leave. The same tables are read by three routes: the program's own connection,
 * the working database file and the saved school file. That separates a change that was only made
 * from one that was committed and one that was saved. The fixture answers the dialogs and records
 * their texts in messages, warnings and reports.
 */
#include "db/rowloop.h"
#include "main/newschoolyear.h"
#include "main/schoolyearcopy.h"
#include "main/schoolyearmessages.h"
#include "support/contextmenu.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "support/typing.h"
#include "support/unexpecteddialogs.h"

#include <QCryptographicHash>
#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

// The new school year through the main window: last year's copy beside the school file, every
// class one grade up, the twelfth grade gone with its students and their results.
namespace {

// Whole rows of the three tables the command changes, one text a row.
const QString classRows = QStringLiteral("SELECT Class_ID || '|' || School_ID || '|' || SubClass_ID || '|' || "
                                         "ClassName_ID || '|' || ClassType_ID FROM Classes ORDER BY Class_ID");
// The positions in these joined texts matter to afterOneYear, which finds the student's id in
// field 0 here and in field 1 of a result row.
const QString studentRows = QStringLiteral(
    "SELECT Student_ID || '|' || Class_ID || '|' || School_ID || '|' || LastName || '|' || Name || '|' || ThirdName "
    "|| '|' || Day || '|' || Month || '|' || Year || '|' || Sex FROM Students ORDER BY Student_ID");
const QString resultRows = QStringLiteral(
    "SELECT StudentSubject_ID || '|' || Student_ID || '|' || Subject_ID || '|' || Result1 || '|' || Result2 || '|' "
    "|| Result3 || '|' || Result4 || '|' || Result5 || '|' || Result6 FROM StudentsSubjects ORDER BY "
    "StudentSubject_ID");

// A snapshot of the three tables. The queries order by id, so two snapshots agree only when the
// same rows stand in the same places.
struct Tables
{
    QStringList classes, students, results;
    bool operator==(const Tables&) const = default;
};

// The default argument is evaluated at each call, so it names the working database of that moment.
Tables tablesOfFile(const QString& path = workingDatabasePath())
{
    return {MainWindowFixture::column(classRows, path), MainWindowFixture::column(studentRows, path),
            MainWindowFixture::column(resultRows, path)};
}

Tables tablesInSchoolFile(const QString& schoolFile)
{
    return {MainWindowFixture::columnInSchoolFile(schoolFile, classRows),
            MainWindowFixture::columnInSchoolFile(schoolFile, studentRows),
            MainWindowFixture::columnInSchoolFile(schoolFile, resultRows)};
}

// What the program itself reads, on its own connection: a transaction left open shows here.
Tables tablesSeenByProgram(CPelorinDlg* window)
{
    Session& session = window->session();
    // The queries join their columns into one text, so field 0 is the whole row.
    const auto rows = [&session](const QString& sql) {
        QStringList read;
        forEachRow(session.recordset(), sql, session.connectionString(),
                   [&read](const Recordset& recordset) { read << recordset.Field(0).toString(); });
        return read;
    };
    // The three reads share the session's one recordset. A braced list is evaluated from left to
    // right, so each query is finished before the next begins.
    return {rows(classRows), rows(studentRows), rows(resultRows)};
}

// Comparing table by table makes a failure name the table that differs. A failed QCOMPARE returns
// from this function only, and the calling test goes on with its next line.
void compareTables(const Tables& actual, const Tables& expected)
{
    QCOMPARE(actual.classes, expected.classes);
    QCOMPARE(actual.students, expected.students);
    QCOMPARE(actual.results, expected.results);
}

// Class ids of the fixture school that are in the twelfth grade, and their students.
const QSet<QString> leavingClassIds {QStringLiteral("12"), QStringLiteral("14")};
// Follows from makeSchoolOfAllGrades: students 1 to 15 sit in the class of their own number and
// student 16 joins class 12. Both sets have to be changed together with that function.
const QSet<QString> leavingStudentIds {QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16")};

// A school with a class of every grade 1 to 12 (letter Ա), a second 7th (Բ), a second 9th (Բ)
// and a second 12th (Բ); a student in each class and a second one in 12Ա, each with two results.
QString makeSchoolOfAllGrades(const MainWindowFixture& fixture, const QString& name)
{
    // The school is built in a scratch folder, so the fixture's own working folder stays
    // untouched. The global has to be put back before returning, because the scratch folder is
    // deleted when this function ends.
    const QString workDir = g_szWorkDir;
    QTemporaryDir scratch;
    g_szWorkDir = scratch.path();
    const QString path = fixture.home().filePath(name);
    if (OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema)) {
        MainWindowFixture::execute("UPDATE Sel SET StateSel=1, RegionSel=0, SchoolSel=0");
        MainWindowFixture::execute("UPDATE Schools SET DirLastName='Սարգսյան', DirFirstName='Անի', Email='s@x.am', "
                                   "SchoolPhone='10'");
        for (int grade = 1; grade <= 12; ++grade) {
            // Grades 1 to 9 get type 1, 10 gets 2, 11 gets 3 and 12 gets 5. The different types in
            // the upper grades show whether a class takes its own type along when it moves up.
            const int type = grade < 10 ? 1 : grade == 10 ? 2 : grade == 11 ? 3 : 5;
            // The grade serves as class id and as class number, so class 7 is the 7th grade with
            // name 1.
            MainWindowFixture::execute(
                QStringLiteral("INSERT INTO Classes VALUES (%1, 1, %1, 1, %2)").arg(grade).arg(type));
        }
        // Here the id and the grade part ways: class 13 is the second 7th, 14 the second 12th and
        // 15 the second 9th.
        MainWindowFixture::execute("INSERT INTO Classes VALUES (13, 1, 7, 2, 1), (14, 1, 12, 2, 6), (15, 1, 9, 2, 1)");
        for (int student = 1; student <= 16; ++student) {
            // Student 16 has no class of that number and becomes the second student of class 12.
            const int classId = student == 16 ? 12 : student;
            // Most values derive from the student's number, so a mixed-up row shows. Student 13 is
            // in class 13, born on day 13 of month 4 in 2013, with sex 1.
            MainWindowFixture::execute(
                QStringLiteral("INSERT INTO Students VALUES (%1, %2, 1, 'Ազգանուն%1', 'Անուն%1', 'Հայրանուն', %3, 4, "
                               "%4, %5)")
                    .arg(student)
                    .arg(classId)
                    .arg(student)
                    .arg(2000 + student)
                    .arg(student % 2));
            // The varying results stay within 1 to 10: student 13 gets 13 % 10 + 1 = 4 in subject
            // 1 and 10 - 13 % 10 = 7 in subject 3, student 9 gets 10 and 1, and student 10 gets 1
            // and 10.
            MainWindowFixture::execute(
                QStringLiteral("INSERT INTO StudentsSubjects (Student_ID, Subject_ID, Result1, Result2, Result6) "
                               "VALUES (%1, 1, %2, 7, 9), (%1, 3, 5, %3, 10)")
                    .arg(student)
                    .arg(student % 10 + 1)
                    .arg(10 - student % 10));
        }
        // A failed save only warns; the path is returned all the same, and the test then fails
        // where it reads the file.
        if (!SaveSchoolFile(path))
            qWarning("cannot save %s", qPrintable(path));
    }
    g_szWorkDir = workDir;
    return path;
}

// The rows of the school after one new year: classes up a grade, the 9th made general, the
// 12th and their students and results gone, everything else as it was.
Tables afterOneYear(const Tables& before)
{
    Tables after;
    for (const QString& row : before.classes) {
        QStringList fields = row.split(u'|');
        // Leavers are picked by class id, before the grade is raised.
        if (leavingClassIds.contains(fields.at(0)))
            continue;
        const int grade = fields.at(2).toInt() + 1;
        fields[2] = QString::number(grade);
        // Only a class arriving in the 10th grade changes its type: "9|1|9|1|1" becomes
        // "9|1|10|1|4", while "10|1|10|1|2" becomes "10|1|11|1|2" and keeps type 2.
        if (grade == 10)
            fields[4] = QStringLiteral("4");
        after.classes << fields.join(u'|');
    }
    // Students keep their class id while the class itself moves up, so the rows that stay are
    // expected unchanged.
    for (const QString& row : before.students) {
        if (!leavingStudentIds.contains(row.section(u'|', 0, 0)))
            after.students << row;
    }
    for (const QString& row : before.results) {
        if (!leavingStudentIds.contains(row.section(u'|', 1, 1)))
            after.results << row;
    }
    return after;
}

// The 15 classes less the two 12th ones, ordered by grade as a number and then by letter. No 1st
// grade is left, and the two former 9th classes have become 10Ա and 10Բ.
const QStringList classesAfterOneYear {
    "2 Ա Սովորական",  "3 Ա Սովորական",   "4 Ա Սովորական",   "5 Ա Սովորական", "6 Ա Սովորական",
    "7 Ա Սովորական",  "8 Ա Սովորական",   "8 Բ Սովորական",   "9 Ա Սովորական", "10 Ա Ընդհանուր",
    "10 Բ Ընդհանուր", "11 Ա Բնագիտական", "12 Ա Հումանիտար",
};

// Taken from today's date, as the names of the copies are, so the expected file names change with
// the calendar year.
QString years()
{
    return endingSchoolYear(QDate::currentDate().year());
}

QStringList schoolFilesIn(const TestHome& home)
{
    QStringList names = QDir(home.path()).entryList({QStringLiteral("*.dprc")}, QDir::Files);
    // The sort is by character code, which fixes the order the tests expect: a space comes before
    // '.', and '.' before '_'.
    names.sort();
    return names;
}

// Equal hashes stand for equal bytes, a stricter check than equal rows. A file that cannot be
// opened gives an empty array.
QByteArray hashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

void openSchool(MainWindowFixture& fixture, CPelorinDlg* window, const QString& path)
{
    // The name has to be queued before the key press, because the press itself runs the open
    // command that uses it.
    fixture.fileNames.push_back(path);
    // Keys go to the focused control as a user's would, or to the window when nothing has the
    // focus.
    pressCtrl(window->focusWidget() ? window->focusWidget() : window, 'O');
    QCOMPARE(window->session().schoolFile, path);
    QVERIFY(window->GetDlgItem(IDC_ADD_CLASS)->isEnabled());
}

// Finds the command by its text among the list's actions; null when it is not there.
QAction* commandIn(const QWidget* list)
{
    const auto actions = list->actions();
    for (QAction* const action : actions) {
        if (action->text() == NewSchoolYearCommand::commandText)
            return action;
    }
    return nullptr;
}

// Alt+D opens the class menu; the entry's own letter runs it.
void runFromMenuByKeys(CPelorinDlg* window)
{
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_D, Qt::AltModifier);
    // The class menu is the second one of the menu bar; a menu inserted before it would shift this
    // index.
    auto* const classMenu = window->findChild<QMenuBar*>()->actions().at(1)->menu();
    QTRY_COMPARE(QApplication::activePopupWidget(), classMenu);
    // Qt uses the code of the capital letter as the key, here U+0546 for Ն, while the typed text
    // is the small letter. sendKeyEvent takes the two separately, which an Armenian letter needs.
    QTest::sendKeyEvent(QTest::Click, classMenu, Qt::Key(0x546), QStringLiteral("ն"), Qt::NoModifier);
    QTRY_VERIFY(!classMenu->isVisible());
}

void runFromContextMenu(CPelorinDlg* window)
{
    // Opens the menu over the first row of the class list; the command concerns the whole school,
    // so the row makes no difference to the expected result.
    chooseFromContextMenu(classList(window), 0, NewSchoolYearCommand::commandText);
}

} // namespace

// There is no shared init or cleanup: a test that needs a window makes its own MainWindowFixture,
// whose home and recorded messages end with it.
class TestNewSchoolYear : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }

    void endingSchoolYear_data()
    {
        QTest::addColumn<int>("calendarYear");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2026") << 2026 << "2025-2026";
        QTest::newRow("turn of the century") << 2000 << "1999-2000";
        QTest::newRow("2031") << 2031 << "2030-2031";
    }
    void endingSchoolYear()
    {
        QFETCH(int, calendarYear);
        QFETCH(QString, expected);
        // The leading :: is needed, because the test slot has the same name and would hide the
        // free function.
        QCOMPARE(::endingSchoolYear(calendarYear), expected);
    }

    void copyTakesTheFirstFreeName_data()
    {
        QTest::addColumn<QString>("schoolFile");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << "/s/Երևան_Դպրոց 5.dprc" << QStringList() << "/s/Երևան_Դպրոց 5_2025-2026.dprc";
        QTest::newRow("taken once") << "/s/a.dprc" << QStringList {"/s/a_2025-2026.dprc"} << "/s/a_2025-2026 (2).dprc";
        QTest::newRow("taken twice") << "/s/a.dprc" << QStringList {"/s/a_2025-2026.dprc", "/s/a_2025-2026 (2).dprc"}
                                     << "/s/a_2025-2026 (3).dprc";
        // The lowest free number wins, not the one after the highest: with the plain name and (3)
        // taken, the answer is (2).
        QTest::newRow("a gap is filled") << "/s/a.dprc"
                                         << QStringList {"/s/a_2025-2026.dprc", "/s/a_2025-2026 (3).dprc"}
                                         << "/s/a_2025-2026 (2).dprc";
        QTest::newRow("another year is no clash")
            << "/s/a.dprc" << QStringList {"/s/a_2024-2025.dprc"} << "/s/a_2025-2026.dprc";
        // Only the last extension is split off, so "a.b" stays whole in front of the year.
        QTest::newRow("dots in the name") << "/s/a.b.dprc" << QStringList() << "/s/a.b_2025-2026.dprc";
    }
    void copyTakesTheFirstFreeName()
    {
        QFETCH(QString, schoolFile);
        QFETCH(QStringList, taken);
        QFETCH(QString, expected);
        // A list stands in for the file system, and the school year is passed in, so the rows
        // depend on neither the disk nor the date.
        QCOMPARE(schoolYearCopyPath(schoolFile, QStringLiteral("2025-2026"),
                                    [&taken](const QString& path) { return taken.contains(path); }),
                 expected);
    }

    // The entry stands in the class list's menu and the menu bar's, greyed while no school is open.
    void entryIsThereWithTheAddButton()
    {
        MainWindowFixture fixture;
        const QString school = makeSchoolOfAllGrades(fixture, QStringLiteral("school.dprc"));
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            QAction* const command = commandIn(classList(window));
            QVERIFY(command);
            // Both menus hold the very same action, so checking its enabled state once covers both
            // places.
            QVERIFY(window->findChild<QMenuBar*>()->actions().at(1)->menu()->actions().contains(command));
            QVERIFY(!command->isEnabled());
            openSchool(fixture, window, school);
            QVERIFY(command->isEnabled());
        });
        QVERIFY(fixture.messages.empty());
    }

    // A school that no school file holds yet has nowhere to keep last year: it is refused.
    void schoolWithoutFileIsRefused()
    {
        MainWindowFixture fixture;
        const QString school = makeSchoolOfAllGrades(fixture, QStringLiteral("school.dprc"));
        const Tables before = tablesInSchoolFile(school);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            openSchool(fixture, window, school);
            // The school is opened normally first, so its rows are loaded, and then only the path
            // is taken away.
            window->session().schoolFile.clear();
            runFromContextMenu(window);
            // Exactly one message, the refusal: a question asked first would have been recorded
            // here as well.
            QCOMPARE(fixture.messages, std::deque<QString> {SchoolYearMessage::noSchoolFile});
            compareTables(tablesSeenByProgram(window), before);
        });
        QCOMPARE(schoolFilesIn(fixture.home()), QStringList {"school.dprc"});
    }

    void newYearByMenuKeys()
    {
        MainWindowFixture fixture;
        const QString school = makeSchoolOfAllGrades(fixture, QStringLiteral("school.dprc"));
        const QString copy = fixture.home().filePath(QStringLiteral("school_%1.dprc").arg(years()));
        const Tables before = tablesInSchoolFile(school);
        QCOMPARE(before.classes.size(), 15);
        const Tables expected = afterOneYear(before);
        // 16 students less the three leavers 12, 14 and 16.
        QCOMPARE(expected.students.size(), 13);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            openSchool(fixture, window, school);
            runFromMenuByKeys(window);
            // The question names each leaving class with its number of students: students 12 and
            // 16 in 12Ա, student 14 in 12Բ.
            QCOMPARE(fixture.warnings,
                     std::deque<QString> {SchoolYearMessage::confirm(
                         years(), {QStringLiteral("12Ա (2 աշակերտ)"), QStringLiteral("12Բ (1 աշակերտ)")})});
            // The question counts among the messages too, so two means the question and then the
            // closing note.
            QCOMPARE(fixture.messages.size(), size_t(2));
            QCOMPARE(fixture.messages.back(), SchoolYearMessage::started(copy));

            // At once in the lists: a class's student is there, under its new grade.
            QCOMPARE(listRows(classList(window), u' '), classesAfterOneYear);
            // The students stay hidden until a class is clicked, even though the classes are
            // already listed anew.
            QCOMPARE(studentList(window)->itemCount(), 0);
            // Class 13 was the second 7th and is now 8Բ; student 13 is its only one.
            clickRow(classList(window), rowShowing(classList(window), QStringLiteral("8 Բ Սովորական"), u' '));
            QCOMPARE(columnTexts(studentList(window), 1), QStringList {QStringLiteral("Ազգանուն13")});

            compareTables(tablesSeenByProgram(window), expected);
            // Read from the file apart from the program's connection, so a change made but never
            // committed would differ here.
            compareTables(tablesOfFile(), expected);
            // The school file follows, as after any change.
            QTRY_COMPARE(MainWindowFixture::columnInSchoolFile(school, classRows), expected.classes);
            // The line above waits until the classes have reached the school file; only then are
            // all three tables compared.
            compareTables(tablesInSchoolFile(school), expected);
        });
        // Last year whole in its copy, the leavers and their results included.
        compareTables(tablesInSchoolFile(copy), before);
        QCOMPARE(schoolFilesIn(fixture.home()), QStringList({"school.dprc", QFileInfo(copy).fileName()}));
        QVERIFY(fixture.reports.empty());
    }

    // The second year's copy takes a name of its own and the first stays as it was.
    void secondRunKeepsTheFirstCopy()
    {
        MainWindowFixture fixture;
        const QString school = makeSchoolOfAllGrades(fixture, QStringLiteral("school.dprc"));
        const QString first = fixture.home().filePath(QStringLiteral("school_%1.dprc").arg(years()));
        const QString second = fixture.home().filePath(QStringLiteral("school_%1 (2).dprc").arg(years()));
        const Tables before = tablesInSchoolFile(school);
        QByteArray firstHash;
        Tables afterFirst;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            openSchool(fixture, window, school);
            runFromContextMenu(window);
            QVERIFY(QFile::exists(first));
            firstHash = hashOf(first);
            // Kept as the expected content of the second copy, which has to hold the school as it
            // stood between the two runs.
            afterFirst = tablesSeenByProgram(window);
            compareTables(afterFirst, afterOneYear(before));

            runFromContextMenu(window);
            QCOMPARE(fixture.warnings.size(), size_t(2));
            // Only one class leaves in the second run: class 11, now 12Ա, with student 11. There
            // was no second 11th grade to follow it.
            QCOMPARE(fixture.warnings.back(), SchoolYearMessage::confirm(years(), {QStringLiteral("12Ա (1 աշակերտ)")}));
            QCOMPARE(fixture.messages.back(), SchoolYearMessage::started(second));
            // The lowest class began as the 1st grade and has moved up twice.
            QCOMPARE(listRows(classList(window), u' ').first(), QStringLiteral("3 Ա Սովորական"));
            // Class 10 after two years, still with the type it was given at the start.
            QCOMPARE(listRows(classList(window), u' ').last(), QStringLiteral("12 Ա Բնագիտական"));
            // 15 classes less two in the first run and one in the second.
            QCOMPARE(classList(window)->itemCount(), 12);
        });
        QCOMPARE(hashOf(first), firstHash);
        compareTables(tablesInSchoolFile(first), before);
        compareTables(tablesInSchoolFile(second), afterFirst);
        // The copy numbered (2) sorts before the first one, because its space comes before the
        // other name's dot.
        QCOMPARE(schoolFilesIn(fixture.home()),
                 QStringList({"school.dprc", QFileInfo(second).fileName(), QFileInfo(first).fileName()}));
    }

    void answeringNoChangesNothing()
    {
        MainWindowFixture fixture;
        const QString school = makeSchoolOfAllGrades(fixture, QStringLiteral("school.dprc"));
        const QByteArray schoolHash = hashOf(school);
        const Tables before = tablesInSchoolFile(school);
        // Queued before the window opens; the question then gets No instead of the fixture's usual
        // answer.
        fixture.answers = {IDNO};
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            openSchool(fixture, window, school);
            const QStringList listed = listRows(classList(window), u' ');
            runFromContextMenu(window);
            QCOMPARE(fixture.warnings.size(), size_t(1));
            QCOMPARE(fixture.messages.size(), size_t(1));
            QCOMPARE(listRows(classList(window), u' '), listed);
            compareTables(tablesSeenByProgram(window), before);
        });
        QCOMPARE(schoolFilesIn(fixture.home()), QStringList {"school.dprc"});
        // The bytes are compared as well as the rows, so even a needless rewrite of the school
        // file would be noticed.
        QCOMPARE(hashOf(school), schoolHash);
    }

    // A class that refuses its change half way: the file as it was, the engine's reason shown, no copy left.
    void failureHalfWayLeavesTheFileAsItWas()
    {
        MainWindowFixture fixture;
        const QString school = makeSchoolOfAllGrades(fixture, QStringLiteral("school.dprc"));
        const Tables before = tablesInSchoolFile(school);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            openSchool(fixture, window, school);
            const QStringList listed = listRows(classList(window), u' ');
            // Created after the school is opened, so the trigger exists in the working database.
            // RAISE(ABORT) undoes only the statement it strikes and leaves a transaction open, so
            // earlier changes go back only if the program rolls back itself.
            MainWindowFixture::execute("CREATE TRIGGER refuse_fifth BEFORE UPDATE ON Classes WHEN OLD.SubClass_ID = 5 "
                                       "BEGIN SELECT RAISE(ABORT, 'the fifth grade stays'); END");
            runFromContextMenu(window);
            QCOMPARE(fixture.reports.size(), size_t(1));
            QVERIFY2(fixture.reports.front().startsWith(SchoolYearMessage::notStarted),
                     qPrintable(fixture.reports.front()));
            QVERIFY2(fixture.reports.front().contains(QStringLiteral("the fifth grade stays")),
                     qPrintable(fixture.reports.front()));
            QCOMPARE(fixture.messages.size(), size_t(1)); // the question only

            // Both views are needed: the program's connection would show changes left in an open
            // transaction, the file those that were committed.
            compareTables(tablesSeenByProgram(window), before);
            compareTables(tablesOfFile(), before);
            QCOMPARE(listRows(classList(window), u' '), listed);
            // The copy of last year made for the failed run must be gone as well.
            QCOMPARE(schoolFilesIn(fixture.home()), QStringList {"school.dprc"});

            // The program goes on working in the same file: a change after the failure is stored for good.
            MainWindowFixture::execute("DROP TRIGGER refuse_fifth");
            runFromContextMenu(window);
            // Still the one report from the first attempt; the second run adds none.
            QCOMPARE(fixture.reports.size(), size_t(1));
            QCOMPARE(listRows(classList(window), u' '), classesAfterOneYear);
            compareTables(tablesOfFile(), afterOneYear(before));
        });
        // The copy has the plain name without a number, which also shows that the failed run left
        // no file in its way.
        compareTables(tablesInSchoolFile(fixture.home().filePath(QStringLiteral("school_%1.dprc").arg(years()))),
                      before);
    }
};

QTEST_MAIN(TestNewSchoolYear)
#include "tst_newschoolyear.moc"
