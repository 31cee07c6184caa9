/*
 * Drives the main window's add, change and remove class buttons with simulated clicks and checks
 * three things: the rows in the database, what the lists show and which class is current. A test
 * creates a MainWindowFixture, inserts its rows and then calls withClassWindow, since the class
 * list is filled before the action runs. The editor is modal, so the code that acts in it is set
 * up before the click that opens it. Comparisons inside an action leave only that lambda when they
 * fail; the code after withClassWindow still runs.
 */
#include "classeditorkit.h"
#include "classes/classmessages.h"
#include "res/maindialogids.h"
#include "support/listhelpers.h"
#include "support/unexpecteddialogs.h"
#include "ui/listview.h"

using namespace ClassEditorKit;

namespace {

// The school's classes listed and its class buttons enabled, as after Open.
void withClassWindow(const std::function<void(CPelorinDlg*)>& action)
{
    // The steps build on each other: the school id goes into the session before FillClassList
    // runs, so rows inserted later would need another fill to be seen.
    MainWindowFixture::withWindow([&](CPelorinDlg* window) {
        window->session().schoolId = School;
        for (const int id : {IDC_ADD_CLASS, IDC_DELETE_CLASS, IDC_EDIT_CLASS})
            window->GetDlgItem(id)->setEnabled(true);
        window->classes()->FillClassList();
        action(window);
    });
}

void click(CPelorinDlg* window, int id)
{
    QTest::mouseClick(window->item<QPushButton>(id), Qt::LeftButton);
}

// Each stored class as "id school number name type", by id.
QStringList storedClasses()
{
    // The order by id lets a test find class n at index n - 1, as long as ids run from 1 without
    // gaps.
    return MainWindowFixture::column(
        "SELECT Class_ID || ' ' || School_ID || ' ' || SubClass_ID || ' ' || ClassName_ID || ' ' || ClassType_ID "
        "FROM Classes ORDER BY Class_ID");
}

QStringList storedStudents()
{
    return MainWindowFixture::column("SELECT Student_ID || ' ' || Class_ID FROM Students ORDER BY Student_ID");
}

QStringList storedResults()
{
    // ORDER BY 1 sorts by the joined text, not by number, so "10 1" would come before "2 1". With
    // student ids below ten both orders agree.
    return MainWindowFixture::column("SELECT Student_ID || ' ' || Subject_ID FROM StudentsSubjects ORDER BY 1");
}

// Student_ID is not given, so the database numbers the students. Tests count on 1, 2, 3 in the
// order of insertion when they add results or compare rows.
void insertStudent(int classId, const QString& lastName)
{
    MainWindowFixture::execute(QStringLiteral("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, "
                                              "Day, Month, Year, Sex) VALUES (%1, 37, '%2', 'Անի', 'Արամի', 1, 2, "
                                              "2010, 0)")
                                   .arg(classId)
                                   .arg(lastName));
}

void insertResult(int studentId, int subjectId)
{
    MainWindowFixture::execute(QStringLiteral("INSERT INTO StudentsSubjects (Student_ID, Subject_ID) VALUES (%1, %2)")
                                   .arg(studentId)
                                   .arg(subjectId));
}

// What to pick in the class editor. Zero leaves a field as the editor set it, for type and name as
// well as number, so a test can check the editor's own proposal.
struct EditorChoice
{
    int number = 0; // 0: untouched
    int type = 0;
    int nameId = 0;
};

// Makes these choices in the class editor and accepts them.
std::function<void(CClasses*)> acceptWith(EditorChoice choice)
{
    // The order matters: a lower number puts the type back to ordinary, and the names on offer
    // depend on the number, so the name comes last. The choice is captured by copy because the
    // function runs after acceptWith has returned.
    return [choice](CClasses* editor) {
        if (choice.number)
            chooseNumber(editor, choice.number);
        if (choice.type)
            clickType(editor, choice.type);
        if (choice.nameId)
            chooseName(editor, choice.nameId);
        clickButton(editor, IDOK);
    };
}

void acceptEditorWith(EditorChoice choice)
{
    // Must come before the click on the button: that click returns only once the editor has
    // closed.
    whenModal<CClasses>(acceptWith(choice));
}

bool studentButtonsEnabled(const CPelorinDlg* window)
{
    // True as soon as one of the three is enabled, so a test that negates it demands that all of
    // them are off.
    return window->GetDlgItem(IDC_ADD_STUDENT)->isEnabled() || window->GetDlgItem(IDC_EDIT_STUDENT)->isEnabled()
        || window->GetDlgItem(IDC_DELETE_STUDENT)->isEnabled();
}

} // namespace

// Lets an EditorChoice travel through a QTest data column. The macro specializes a Qt template and
// therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(EditorChoice)

class TestClassCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void addStoresTheChosenClass();
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it made.
    void changedClassStaysSelected_data();
    void changedClassStaysSelected();
    void removeTakesStudentsAndResults();
    void declinedCommandChangesNothing_data();
    void declinedCommandChangesNothing();
    void databaseFailureIsReported_data();
    void databaseFailureIsReported();
    void aNameIsUsedOncePerNumber();
    void noNameLeftIsToldInArmenian();
};

void TestClassCommands::addStoresTheChosenClass()
{
    MainWindowFixture fixture;
    // Each triple is number, name, type, while storedClasses puts id and school in front: {5, 1,
    // 1} reads back as "1 37 5 1 1".
    insertClasses({{5, 1, 1}});
    insertStudent(1, QStringLiteral("Սարգսյան"));
    withClassWindow([](CPelorinDlg* window) {
        clickRow(classList(window), 0);
        QCOMPARE(studentList(window)->itemCount(), 1);
        // Switched on by hand so that the later check has something to see: adding a class must
        // turn these buttons off again.
        for (const int id : {IDC_EDIT_STUDENT, IDC_DELETE_STUDENT})
            window->GetDlgItem(id)->setEnabled(true);

        acceptEditorWith({.number = 10, .type = 3, .nameId = 2});
        click(window, IDC_ADD_CLASS);

        QCOMPARE(storedClasses(), QStringList({"1 37 5 1 1", "2 37 10 2 3"}));
        QCOMPARE(listedClasses(window), QStringList({"5 Ա Սովորական", "10 Բ Հումանիտար"}));
        // Adding leaves no class current, unlike changing, which keeps the selection. The student
        // shown for class 1 must therefore disappear too.
        QCOMPARE(classList(window)->selectionMark(), -1);
        QCOMPARE(window->session().classId, -1);
        QCOMPARE(studentList(window)->itemCount(), 0);
        QVERIFY(!studentButtonsEnabled(window));

        // A lower class is stored as an ordinary one, whatever was clicked before.
        whenModal<CClasses>([](CClasses* editor) {
            // Type 8 is picked while the number is 11, then the number drops to 7. The stored row
            // must end in type 1, not 8.
            chooseNumber(editor, 11);
            clickType(editor, 8);
            chooseNumber(editor, 7);
            chooseName(editor, 3);
            clickButton(editor, IDOK);
        });
        click(window, IDC_ADD_CLASS);
        // value() gives an empty string if the third row was not stored, so the comparison fails
        // instead of reading past the end.
        QCOMPARE(storedClasses().value(2), QStringLiteral("3 37 7 3 1"));
    });
    // Checked after the window is gone, so a report made while it closed counts as well.
    QVERIFY(fixture.reports.empty());
}

void TestClassCommands::changedClassStaysSelected_data()
{
    QTest::addColumn<int>("row"); // the row the user picks
    QTest::addColumn<EditorChoice>("choice");
    QTest::addColumn<QString>("stored"); // the changed class afterwards
    // The list is ordered by number, so a new number moves the class. In the first row class 1
    // goes from 5 to 11: the classes 6 to 10 now fill rows 0 to 4 and it lands on row 5, before
    // class 7 on row 6.
    QTest::addColumn<int>("newRow");

    // Classes 1 to 6: numbers 5 to 10, name 1, ordinary; class 7: number 11, name 1, type 3.
    // Name 1 is taken for number 11: the first free name is offered.
    QTest::newRow("5 becomes 11") << 0 << EditorChoice {.number = 11, .type = 0, .nameId = 0}
                                  << QStringLiteral("1 37 11 2 1") << 5;
    // Numbers 5 and 6 with name 1 hold rows 0 and 1, so the new 6 with name 2 comes to row 2.
    QTest::newRow("10 becomes 6, name 2")
        << 5 << EditorChoice {.number = 6, .type = 0, .nameId = 2} << QStringLiteral("6 37 6 2 1") << 2;
    // Number and type are left alone, so 11 and 3 must survive the change. The class stays on row
    // 6 as the only one with number 11.
    QTest::newRow("only the name of an upper class")
        << 6 << EditorChoice {.number = 0, .type = 0, .nameId = 4} << QStringLiteral("7 37 11 4 3") << 6;
}

void TestClassCommands::changedClassStaysSelected()
{
    QFETCH(int, row);
    QFETCH(EditorChoice, choice);
    QFETCH(QString, stored);
    QFETCH(int, newRow);

    MainWindowFixture fixture;
    insertClasses({{5, 1, 1}, {6, 1, 1}, {7, 1, 1}, {8, 1, 1}, {9, 1, 1}, {10, 1, 1}, {11, 1, 3}});
    // The expected row starts with the class id, so "6 37 6 2 1" gives 6 and no separate column is
    // needed.
    const int classId = stored.section(' ', 0, 0).toInt();
    insertStudent(classId, QStringLiteral("Հակոբյան"));
    // Puts a second student in some other class: 1 gives 2, 6 gives 7, and 7 wraps round to 1. The
    // student list would show two rows if it were not limited to the changed class.
    insertStudent(classId % 7 + 1, QStringLiteral("Մելքոնյան"));
    withClassWindow([&](CPelorinDlg* window) {
        clickRow(classList(window), row);
        acceptEditorWith(choice);
        click(window, IDC_EDIT_CLASS);

        QCOMPARE(storedClasses().value(classId - 1), stored);
        ListView* const list = classList(window);
        QCOMPARE(list->itemData(newRow), classId);
        QCOMPARE(list->selectionMark(), newRow);
        // The row remembered by the class page has to move along with the visible selection, not
        // stay at the clicked row.
        QCOMPARE(window->classes()->m_nClassRow, newRow);
        // The selection mark alone would not reveal a second highlighted row, such as the old one,
        // so each row's state is checked.
        for (int other = 0; other < list->itemCount(); ++other)
            QCOMPARE(bool(list->itemState(other) & ListView::Selected), other == newRow);
        QCOMPARE(window->session().classId, classId);
        QCOMPARE(studentList(window)->itemCount(), 1);
        QCOMPARE(studentList(window)->itemText(0, 1), QStringLiteral("Հակոբյան"));
        QVERIFY(window->GetDlgItem(IDC_ADD_STUDENT)->isEnabled());

        // A following Remove takes the changed class, not the one now at its old place.
        click(window, IDC_DELETE_CLASS);
        // The count alone would also fit if a different class had been removed, hence the second
        // check for the changed row itself.
        QCOMPARE(storedClasses().size(), 6);
        QVERIFY(!storedClasses().join(',').contains(stored));
    });
    QVERIFY(fixture.reports.empty());
}

void TestClassCommands::removeTakesStudentsAndResults()
{
    MainWindowFixture fixture;
    insertClasses({{5, 1, 1}, {6, 1, 1}});
    insertStudent(1, QStringLiteral("Ավետիսյան"));
    insertStudent(2, QStringLiteral("Բաղդասարյան"));
    insertStudent(1, QStringLiteral("Գասպարյան"));
    // Students 1 and 3 are in class 1, student 2 in class 2. Removing class 1 must take the
    // results (1, 1), (1, 2) and (3, 2) and leave only (2, 1).
    insertResult(1, 1);
    insertResult(1, 2);
    insertResult(2, 1);
    insertResult(3, 2);
    withClassWindow([&](CPelorinDlg* window) {
        clickRow(classList(window), 0);
        QCOMPARE(studentList(window)->itemCount(), 2);
        click(window, IDC_DELETE_CLASS);

        const QString question
            = QStringLiteral("Ուշադրությո՛ւն, 5Ա դասարանը հեռացնելուց կհեռացվեն \nնաև նրա աշակերտների տվյալները: "
                             "Շարունակե՞լ");
        // Compares the message with the full wording written out here, so a change to the text
        // shows up even if window and function still agree.
        QCOMPARE(ClassMessage::confirmDelete(QStringLiteral("5Ա")), question);
        QCOMPARE(fixture.messages, std::deque<QString> {question});
        // A warning: the class's students go with it.
        QCOMPARE(fixture.warnings, std::deque<QString> {question});
        QCOMPARE(storedClasses(), QStringList {"2 37 6 1 1"});
        QCOMPARE(storedStudents(), QStringList {"2 2"});
        QCOMPARE(storedResults(), QStringList {"2 1"});
        QCOMPARE(listedClasses(window), QStringList {"6 Ա Սովորական"});
        QCOMPARE(studentList(window)->itemCount(), 0);
        QCOMPARE(window->session().classId, -1);
        QVERIFY(!studentButtonsEnabled(window));

        // Nothing is picked for the user when the focus comes back to the list.
        classList(window)->setFocus();
        // Focus can arrive later than the call, so this runs the event loop until the list has it.
        QTRY_VERIFY(classList(window)->hasFocus());
        click(window, IDC_DELETE_CLASS);
        QCOMPARE(classList(window)->selectionMark(), -1);
        // Still the one question from the first removal: with no class selected the second click
        // asks nothing and deletes nothing.
        QCOMPARE(fixture.messages.size(), size_t(1));
        QCOMPARE(storedClasses().size(), 1);
    });
    QVERIFY(fixture.reports.empty());
}

void TestClassCommands::declinedCommandChangesNothing_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("rowPicked");
    QTest::addColumn<int>("editorKey"); // ends the editor: Esc, or 0 for "Փակել"
    QTest::addColumn<bool>("editorShown");
    QTest::addColumn<int>("questions");

    // Removal opens no editor; its only question is the confirmation, which is answered with
    // Cancel.
    QTest::newRow("Ոչ to removing") << IDC_DELETE_CLASS << true << 0 << false << 1;
    // The editor asks before it drops the class chosen in it; "Չպահպանել" closes it.
    QTest::newRow("Փակել when adding") << IDC_ADD_CLASS << true << 0 << true << 1;
    QTest::newRow("Esc when adding") << IDC_ADD_CLASS << true << int(Qt::Key_Escape) << true << 1;
    QTest::newRow("Փակել when changing") << IDC_EDIT_CLASS << true << 0 << true << 1;
    QTest::newRow("Esc when changing") << IDC_EDIT_CLASS << true << int(Qt::Key_Escape) << true << 1;
    // Without a selected row both commands stop at once: no question, no editor.
    QTest::newRow("removing, no row picked") << IDC_DELETE_CLASS << false << 0 << false << 0;
    QTest::newRow("changing, no row picked") << IDC_EDIT_CLASS << false << 0 << false << 0;
}

void TestClassCommands::declinedCommandChangesNothing()
{
    QFETCH(int, button);
    QFETCH(bool, rowPicked);
    QFETCH(int, editorKey);
    QFETCH(bool, editorShown);
    QFETCH(int, questions);

    MainWindowFixture fixture;
    // The two questions are declined differently: Cancel refuses the removal, No drops the choice
    // made in the editor.
    fixture.answers = {button == IDC_DELETE_CLASS ? IDCANCEL : IDNO};
    insertClasses({{5, 1, 1}, {11, 2, 3}});
    insertStudent(2, QStringLiteral("Զաքարյան"));
    const QStringList classesBefore = storedClasses();
    withClassWindow([&](CPelorinDlg* window) {
        if (rowPicked)
            clickRow(classList(window), 1);
        // Taken after the row is picked and before the button is clicked, so rows with and without
        // a selection are each compared with their own starting state.
        const int currentClass = window->session().classId;
        const bool addStudentEnabled = window->GetDlgItem(IDC_ADD_STUDENT)->isEnabled();
        const QStringList listed = listedClasses(window);
        const int students = studentList(window)->itemCount();

        // Some rows expect no editor at all, so this watch records whether one appeared instead of
        // taking it for granted.
        const EditorWatch watch([&](CClasses* editor) {
            // Number 12 with type 7 differs from both stored classes, which gives the editor a
            // choice to ask about when it is closed.
            chooseNumber(editor, 12);
            clickType(editor, 7);
            if (editorKey)
                QTest::keyClick(editor, Qt::Key(editorKey));
            else
                clickButton(editor, IDCANCEL);
            QVERIFY(!editor->isVisible());
        });
        click(window, button);

        QCOMPARE(watch.seen(), editorShown);
        QCOMPARE(int(fixture.messages.size()), questions);
        QCOMPARE(storedClasses(), classesBefore);
        QCOMPARE(listedClasses(window), listed);
        QCOMPARE(window->session().classId, currentClass);
        QCOMPARE(window->GetDlgItem(IDC_ADD_STUDENT)->isEnabled(), addStudentEnabled);
        QCOMPARE(studentList(window)->itemCount(), students);
    });
    QCOMPARE(storedStudents(), QStringList {"1 2"});
}

void TestClassCommands::databaseFailureIsReported_data()
{
    QTest::addColumn<int>("button");
    // Each trigger makes SQLite abort the statement with the text 'refused' and undo what that
    // statement had done. All are named refuse, so the test can drop whichever it created with one
    // command.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("heading");

    QTest::newRow("add") << IDC_ADD_CLASS
                         << "CREATE TRIGGER refuse BEFORE INSERT ON Classes BEGIN SELECT RAISE(ABORT, 'refused'); END"
                         << ClassMessage::notAdded;
    QTest::newRow("change") << IDC_EDIT_CLASS
                            << "CREATE TRIGGER refuse BEFORE UPDATE ON Classes BEGIN SELECT RAISE(ABORT, 'refused'); "
                               "END"
                            << ClassMessage::notChanged;
    // The results go last, inside the one statement: the class and its students stay with them.
    QTest::newRow("remove") << IDC_DELETE_CLASS
                            << "CREATE TRIGGER refuse BEFORE DELETE ON StudentsSubjects BEGIN SELECT RAISE(ABORT, "
                               "'refused'); END"
                            << ClassMessage::notRemoved;
}

void TestClassCommands::databaseFailureIsReported()
{
    QFETCH(int, button);
    QFETCH(QString, trigger);
    QFETCH(QString, heading);

    MainWindowFixture fixture;
    insertClasses({{5, 1, 1}, {11, 2, 3}});
    insertStudent(1, QStringLiteral("Թովմասյան"));
    // The removal trigger fires per deleted result, so without this row nothing would refuse the
    // removal.
    insertResult(1, 1);
    // Created after the rows are in place, since the trigger for adding would refuse insertClasses
    // too.
    MainWindowFixture::execute(trigger);
    const QStringList classesBefore = storedClasses();
    withClassWindow([&](CPelorinDlg* window) {
        clickRow(classList(window), 0);
        {
            // The inner block ends this watch before acceptEditorWith is set up below. For removal
            // no editor opens and the watch goes unused.
            const EditorWatch watch(acceptWith({.number = 0, .type = 0, .nameId = 5}));
            click(window, button);
        }

        // What could not be done in the user's words, then the engine's own.
        QCOMPARE(fixture.reports, std::deque<QString> {heading + QStringLiteral("\n\nrefused")});
        QCOMPARE(storedClasses(), classesBefore);
        QCOMPARE(storedStudents(), QStringList {"1 1"});
        QCOMPARE(storedResults(), QStringList {"1 1"});

        // The window goes on working.
        MainWindowFixture::execute("DROP TRIGGER refuse");
        // Number 3 is lower than 5 and 11, so the new class must be first in the list.
        acceptEditorWith({.number = 3, .type = 0, .nameId = 1});
        click(window, IDC_ADD_CLASS);
        QCOMPARE(listedClasses(window).first(), QStringLiteral("3 Ա Սովորական"));
    });
}

// A school has one class "10 Ա": another type for number 10 does not bring the name back.
void TestClassCommands::aNameIsUsedOncePerNumber()
{
    MainWindowFixture fixture;
    insertClasses({{10, 1, 1}});
    withClassWindow([&](CPelorinDlg* window) {
        QList<int> offeredForHumanities;
        int chosenAfterType = 0;
        const EditorWatch watch([&](CClasses* editor) {
            // The number by keys, the type and the button by the mouse, as the user does.
            DropDownList* const numbers = numberList(editor);
            numbers->setFocus();
            // Home selects 1 and nine steps down lead to 10; the comparison below confirms it
            // before the type is clicked.
            QTest::keyClick(numbers, Qt::Key_Home);
            for (int number = 1; number < 10; ++number)
                QTest::keyClick(numbers, Qt::Key_Down);
            QCOMPARE(numbers->currentText(), QStringLiteral("10"));
            clickType(editor, 3);
            offeredForHumanities = offeredNameIds(editor);
            chosenAfterType = nameList(editor)->currentData().toInt();
            clickButton(editor, IDOK);
        });
        click(window, IDC_ADD_CLASS);
        QVERIFY(watch.seen());
        // An empty list would also lack name 1, so this has to hold for the next check to mean
        // anything.
        QVERIFY(!offeredForHumanities.isEmpty());
        QVERIFY(!offeredForHumanities.contains(1));
        QCOMPARE(chosenAfterType, 2);
    });
    QCOMPARE(storedClasses(), QStringList({"1 37 10 1 1", "2 37 10 2 3"}));
    QVERIFY(fixture.reports.empty());
}

void TestClassCommands::noNameLeftIsToldInArmenian()
{
    MainWindowFixture fixture;
    // Takes names 1 to 12 for number 1. The action below picks no number, so the test relies on
    // the editor starting at 1.
    for (int nameId = 1; nameId <= 12; ++nameId)
        insertClasses({{1, nameId, 1}});
    const QStringList before = storedClasses();
    withClassWindow([&](CPelorinDlg* window) {
        const EditorWatch watch([](CClasses* editor) { clickButton(editor, IDOK); });
        click(window, IDC_ADD_CLASS);
        QVERIFY(watch.seen());
    });
    // The message is expected twice although the action presses OK only once.
    QCOMPARE(fixture.messages, std::deque<QString>({ClassMessage::noNameLeft, ClassMessage::noNameLeft}));
    QVERIFY(fixture.reports.empty());
    QCOMPARE(storedClasses(), before);
}

QTEST_MAIN(TestClassCommands)
#include "tst_classcommands.moc"
