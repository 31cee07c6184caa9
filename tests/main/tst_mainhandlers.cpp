/*
 * Calls the main window's handlers directly, or by clicks and keys, and checks the controls and
 * the session they leave behind. A test builds a MainWindowFixture first, puts its rows, file
 * names or damage to the database in place, and then hands withWindow a lambda that receives the
 * window. The checks inside the lambda read the live lists and popups, while the fixture keeps the
 * reports of failures. Where a handler's effect could be there already, the test first clears it
 * or proves the opposite state.
 */
#include "res/maindialogids.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "support/unexpecteddialogs.h"

// What the main window's handlers do to the other controls: the drop-downs of a new choice, the
// lists that New and Open empty, the class that stays marked, the add-student button.
namespace {

DropDownList* list(CPelorinDlg* window, int id)
{
    return window->item<DropDownList>(id);
}

// Reads the popup's state from its view, which is on screen just while the list is dropped down.
bool droppedDown(DropDownList* list)
{
    return list->view()->isVisible();
}

// Two classes; the first with two students.
void insertClassesAndStudents()
{
    // The students below name Class_ID 1, which has to be the key of the first row inserted here,
    // so the classes go in first.
    MainWindowFixture::execute("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES "
                               "(1, 5, 1, 1), (1, 6, 1, 1)");
    MainWindowFixture::execute(
        "INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex) VALUES "
        "(1, 1, 'Սարգսյան', 'Արամ', 'Վահանի', 5, 3, 2003, 1), (1, 1, 'Ալեքսանյան', 'Անի', 'Սուրենի', 1, 2, 2003, 0)");
}

// The first class picked with the mouse: its students are listed.
void pickFirstClass(CPelorinDlg* window)
{
    // The inserted rows carry School_ID 1 and no school file is opened, so the session gets that
    // school by hand before FillClassList reads the classes.
    window->session().schoolId = 1;
    window->classes()->FillClassList();
    classList(window)->setFocus();
    clickRow(classList(window), 0);
    // Proves that the list is full before a test empties it or clicks its second row.
    QCOMPARE(studentList(window)->itemCount(), 2);
}

} // namespace

class TestMainHandlers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    // Choosing a new school, each list drops down as soon as it is filled.
    void newChoiceDropsEachListDown()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->OnNew();
            QVERIFY(droppedDown(list(window, IDC_STATE_LIST)));
            // Closing the popup before the next choice leaves a popup found afterwards to be the
            // work of that choice.
            list(window, IDC_STATE_LIST)->hidePopup();
            MainWindowFixture::choose(list(window, IDC_STATE_LIST), 1);
            QVERIFY(droppedDown(list(window, IDC_REGION_LIST)));
            list(window, IDC_REGION_LIST)->hidePopup();
            MainWindowFixture::choose(list(window, IDC_REGION_LIST), 0);
            QVERIFY(droppedDown(list(window, IDC_SCHOOL_LIST)));
            list(window, IDC_SCHOOL_LIST)->hidePopup();
        });
    }

    void openedSchoolDropsNothingDown()
    {
        MainWindowFixture fixture;
        // The name must wait in the fixture before OnOpen runs, as the handler takes its file from
        // there.
        fixture.fileNames = {fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0)};
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->OnOpen();
            // Checked first because closed drop-downs would prove nothing if the school had not
            // been opened.
            QCOMPARE(window->session().schoolState, SchoolState::Confirmed);
            for (const int id : {IDC_STATE_LIST, IDC_REGION_LIST, IDC_SCHOOL_LIST})
                QVERIFY(!droppedDown(list(window, id)));
        });
    }

    void newAndOpenEmptyTheStudentList_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("New") << false;
        QTest::newRow("Open") << true;
    }
    void newAndOpenEmptyTheStudentList()
    {
        QFETCH(bool, open);
        MainWindowFixture fixture;
        const QString other = fixture.makeSchoolFile(QStringLiteral("other.dprc"), 1, 0, 0);
        fixture.fileNames = {other};
        insertClassesAndStudents();
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            pickFirstClass(window);
            if (open)
                window->OnOpen();
            else
                window->OnNew();
            // pickFirstClass found two students, so 0 is the handler's doing, and the empty
            // reports rule out a failed query as the cause.
            QCOMPARE(studentList(window)->itemCount(), 0);
            QVERIFY(fixture.reports.empty());
        });
    }

    // The commands act on the class row that stays marked while the student list is used.
    void studentListKeepsTheClassMarked_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("click") << false;
        QTest::newRow("key") << true;
    }
    void studentListKeepsTheClassMarked()
    {
        QFETCH(bool, byKey);
        MainWindowFixture fixture;
        insertClassesAndStudents();
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            pickFirstClass(window);
            ListView* const classes = classList(window);
            ListView* const students = studentList(window);
            students->setFocus();
            // Clears just the Selected bit of row 0: the second argument is the new state, the
            // third the mask. With the mark gone, it can be there at the end only if using the
            // student list sets it again.
            classes->setItemState(0, 0, ListView::Selected);
            QVERIFY(!(classes->itemState(0) & ListView::Selected));

            if (byKey)
                QTest::keyClick(students, Qt::Key_Down);
            else
                clickRow(students, 1);
            QVERIFY(classes->itemState(0) & ListView::Selected);
            QCOMPARE(classes->selectionMark(), 0);
        });
    }

    void pickingAClassByKeyEnablesAddingAStudent()
    {
        MainWindowFixture fixture;
        insertClassesAndStudents();
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            pickFirstClass(window);
            // Picking the first class may have enabled the button already, so it is disabled by
            // hand and the Down key has to enable it anew.
            window->GetDlgItem(IDC_ADD_STUDENT)->setEnabled(false);
            QTest::keyClick(classList(window), Qt::Key_Down);
            // Down moves from row 0 to row 1, whose item data holds the class id the session must
            // take over.
            QCOMPARE(window->session().classId, classList(window)->itemData(1));
            QVERIFY(window->GetDlgItem(IDC_ADD_STUDENT)->isEnabled());
        });
    }

    // A failed state query ends the start-up: the command line's school file is not opened.
    void failedStateQueryStopsTheStartupOpen()
    {
        MainWindowFixture fixture;
        const QString schoolFile = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        QVERIFY(sqliteExecute(workingDatabasePath(), "PRAGMA foreign_keys = OFF; DROP TABLE States"));
        MainWindowFixture::withWindow(
            [&](CPelorinDlg* window) {
                // The state is still the one passed to withWindow below; an opened school would
                // have made it Confirmed, as in openedSchoolDropsNothingDown.
                QCOMPARE(window->session().schoolState, SchoolState::FromCommandLine);
                QCOMPARE(list(window, IDC_SCHOOL_LIST)->count(), 0);
                QCOMPARE(classList(window)->itemCount(), 0);
            },
            SchoolState::FromCommandLine, schoolFile);
        // A single report that names the missing table shows that the start-up stopped at this
        // query and ran into no later failure.
        QCOMPARE(fixture.reports.size(), 1u);
        QVERIFY2(fixture.reports.front().contains("States"), qPrintable(fixture.reports.front()));
    }
};

// The test class is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestMainHandlers)
#include "tst_mainhandlers.moc"
