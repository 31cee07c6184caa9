/*
 * Drives the class list of the main window with clicks, keys and direct handler calls, and checks
 * that the highlighted row, the session's class id and the class buttons agree. Each test makes a
 * fixture, and most insert rows into Classes by SQL before a window is opened and the list filled.
 * The expected class ids follow from the order of insertion, and the expected rows from the order
 * the list sorts them into. Checks run inside the callback that receives the window, because list,
 * session and buttons are reached through it.
 */
#include "main/maintoolbar.h"
#include "res/maindialogids.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "support/modalwatch.h"
#include "support/unexpecteddialogs.h"

#include <QPushButton>
#include <QToolBar>

namespace {

// Classes as (number, name id, type id), inserted in this order.
void insertClasses(std::initializer_list<std::array<int, 3>> classes)
{
    // Class_ID is left to the database, and the tests expect the ids 1, 2, 3 and so on in the
    // order given here. Reordering a test's braces therefore changes the ids it must expect, even
    // where the sorted list looks the same.
    for (const auto& [number, nameId, typeId] : classes) {
        MainWindowFixture::execute(QStringLiteral("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, "
                                                  "ClassType_ID) VALUES (1, %1, %2, %3)")
                                       .arg(number)
                                       .arg(nameId)
                                       .arg(typeId));
    }
}

QString nameOf(int nameId)
{
    // value(0) gives an empty text when no row has the id, so a wrong id shows as a failed
    // comparison and not as an index out of range.
    return MainWindowFixture::column(
               QStringLiteral("SELECT ClassName FROM NameOfClasses WHERE ClassName_ID=%1").arg(nameId))
        .value(0);
}

QString typeOf(int typeId)
{
    return MainWindowFixture::column(
               QStringLiteral("SELECT ClassTypeName FROM TypeOfClasses WHERE ClassType_ID=%1").arg(typeId))
        .value(0);
}

// The order here is the order of the answers in classCommandsEnabled(). A command added here also
// needs an entry in allOn, allOff and the list built in highlightedRowEnablesItsCommands(), as
// lists of different length compare unequal.
constexpr int classCommands[] = {IDC_EDIT_CLASS, IDC_DELETE_CLASS, IDC_ADD_STUDENT};

// The commands that need a class, each with whether it is enabled.
QList<bool> classCommandsEnabled(CPelorinDlg* window)
{
    QList<bool> enabled;
    for (const int id : classCommands)
        enabled << window->GetDlgItem(id)->isEnabled();
    return enabled;
}

const QList<bool> allOn {true, true, true};
const QList<bool> allOff {false, false, false};

// The school's classes listed and its class buttons enabled, as after Open.
void withSchoolWindow(const std::function<void(CPelorinDlg*)>& action)
{
    MainWindowFixture::withWindow([&](CPelorinDlg* window) {
        // The same school number that insertClasses() and the tests' student rows carry.
        window->session().schoolId = 1;
        // Switched on before the fill on purpose. clickMakesTheClassCurrent() finds Edit and
        // Delete off straight afterwards, so it is the fill that has to turn them off while no
        // class is chosen.
        for (const int id : {IDC_ADD_CLASS, IDC_DELETE_CLASS, IDC_EDIT_CLASS})
            window->GetDlgItem(id)->setEnabled(true);
        window->classes()->FillClassList();
        action(window);
    });
}

} // namespace

class TestClassList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test, so it need not be repeated in each of them.
    void initTestCase() { failOnUnexpectedDialogs(); }
    void emptyTable()
    {
        // A fixture for each test: the ids expected elsewhere start at 1 again, which would fail
        // if rows of an earlier test were still counted.
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->classes()->FillClassList();
            QCOMPARE(classList(window)->itemCount(), 0);
            // The fill must leave the session's recordset closed also when the query yields no
            // row.
            QVERIFY(!window->session().recordset().IsOpen());
        });
    }

    void orderedByNumberTypeAndName()
    {
        MainWindowFixture fixture;
        // The ids become 1 to 7 from left to right. Three classes share number 10 to show the
        // order within a number: type 1 comes before type 3, and within type 1 name 1 (id 4) comes
        // before name 2 (id 3). Number 2 ahead of 10 shows that numbers are compared as numbers,
        // since as text "10" would come first.
        insertClasses({{10, 1, 3}, {2, 4, 1}, {10, 2, 1}, {10, 1, 1}, {11, 1, 2}, {2, 999, 1}, {3, 1, 99}});
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->classes()->FillClassList();
            ListView* list = classList(window);
            // Number, then type id, then name id; classes of unknown names or types follow, marked.
            const QList<std::array<int, 4>> expected {
                {2, 4, 1, 2}, {10, 1, 1, 4}, {10, 2, 1, 3}, {10, 1, 3, 1}, {11, 1, 2, 5}};
            // The two extra rows are the class with name id 999 and the one with type id 99.
            QCOMPARE(list->itemCount(), expected.size() + 2);
            for (int row = 0; row < expected.size(); ++row) {
                const auto& [number, nameId, typeId, classId] = expected[row];
                QCOMPARE(list->itemText(row, 0), QString::number(number));
                QCOMPARE(list->itemText(row, 1), nameOf(nameId));
                QCOMPARE(list->itemText(row, 2), typeOf(typeId));
                QCOMPARE(list->itemData(row), classId);
            }
            // This class has number 2, yet it stands below number 11: an unknown name outweighs
            // the number in the order. Only the unknown part is shown as "?", the known type keeps
            // its text.
            QCOMPARE(rowTexts(list, 5), (QStringList {"2", "?", typeOf(1)}));
            QCOMPARE(list->itemData(5), 6);
            QCOMPARE(rowTexts(list, 6), (QStringList {"3", nameOf(1), "?"}));
            QCOMPARE(list->itemData(6), 7);
            // The mark is -1 when no row is chosen; filling alone must not choose one.
            QCOMPARE(list->selectionMark(), -1);
            QVERIFY(!window->session().recordset().IsOpen());
        });
        // Listing leaves the table as it was, including the two classes whose name or type is
        // unknown.
        QCOMPARE(MainWindowFixture::column("SELECT COUNT(*) FROM Classes"), QStringList {"7"});
    }

    void clickMakesTheClassCurrent()
    {
        MainWindowFixture fixture;
        insertClasses({{5, 1, 1}, {6, 2, 1}});
        // Class 2 is the second one inserted, number 6, which sorts to row 1. The click on that
        // row must therefore bring exactly this student into the student list.
        MainWindowFixture::execute("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, "
                                   "Year, Sex) VALUES (2, 1, 'Բաբայան', 'Գոռ', 'Արմենի', 1, 2, 2010, 1)");
        withSchoolWindow([](CPelorinDlg* window) {
            QCOMPARE(window->session().classId, -1);
            QCOMPARE(classCommandsEnabled(window), allOff);
            clickRow(classList(window), 1);
            QCOMPARE(window->classes()->m_nClassRow, 1);
            QCOMPARE(window->session().classId, 2);
            QCOMPARE(window->item<ListView>(IDC_STUDENT_LIST)->itemCount(), 1);
            QCOMPARE(classCommandsEnabled(window), allOn);
            QCOMPARE(classList(window)->selectionMark(), 1);

            // The same row again changes nothing.
            window->item<ListView>(IDC_STUDENT_LIST)->deleteAllItems();
            // The student list was emptied by hand as a probe. Had the second click loaded the
            // class again, one student would be back; a count of 0 shows that nothing was
            // reloaded.
            clickRow(classList(window), 1);
            QCOMPARE(window->item<ListView>(IDC_STUDENT_LIST)->itemCount(), 0);

            // An arrow key moves to the other class.
            QTest::keyClick(classList(window), Qt::Key_Up);
            // Row 0 holds class number 5, inserted first and so id 1.
            QCOMPARE(window->session().classId, 1);
            QCOMPARE(window->classes()->m_nClassRow, 0);
        });
    }

    void focusKeepsTheChosenClass()
    {
        MainWindowFixture fixture;
        insertClasses({{5, 1, 1}, {6, 2, 1}, {7, 3, 1}});
        withSchoolWindow([](CPelorinDlg* window) {
            ListView* list = classList(window);
            clickRow(list, 2);
            // Away to the buttons and back: the class stays chosen, and the commands with it.
            QTest::keyClick(list, Qt::Key_Tab);
            QVERIFY(!list->hasFocus());
            QCOMPARE(list->selectionMark(), 2);
            // The mark and the highlight are separate states of the list, so both are checked
            // after the focus has left.
            QVERIFY(list->itemState(2) & ListView::Selected);
            QCOMPARE(classCommandsEnabled(window), allOn);
            list->setFocus();
            // Focus can arrive only after events have been processed, so this polls instead of
            // checking once.
            QTRY_VERIFY(list->hasFocus());
            QCOMPARE(list->selectionMark(), 2);
            QCOMPARE(window->session().classId, 3);

            // Refilled, the list has no chosen class, also when the focus comes and goes.
            window->classes()->FillClassList();
            // The fill came while the focus was in the list; leaving and returning must not bring
            // the old row 2 back as the chosen one.
            QTest::keyClick(list, Qt::Key_Tab);
            list->setFocus();
            QTRY_VERIFY(list->hasFocus());
            QCOMPARE(list->selectionMark(), -1);
            QCOMPARE(window->classes()->m_nClassRow, -1);
            QCOMPARE(window->session().classId, -1);
            // Looks at each row, because a mark of -1 does not by itself show that no highlight
            // was left behind.
            for (int row = 0; row < list->itemCount(); ++row)
                QVERIFY(!(list->itemState(row) & ListView::Selected));
            QCOMPARE(classCommandsEnabled(window), allOff);
        });
    }

    // After each of these no class is chosen: nothing is marked, and no command acts, whether by
    // button, Tab, key or the handler itself.
    void noClassChosenNoCommand_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("no school open") << "start";
        QTest::newRow("a click below the rows") << "click below";
        QTest::newRow("removing the class") << "remove";
        QTest::newRow("New") << "new";
        QTest::newRow("Open of a school with fewer classes") << "open";
    }
    void noClassChosenNoCommand()
    {
        QFETCH(QString, event);
        MainWindowFixture fixture;
        // Only the "open" event uses this file. It holds a single class, so row 2, chosen before,
        // does not exist after Open.
        const QString smaller = fixture.makeSchoolFile(QStringLiteral("smaller.dprc"), 2, 0, 1);
        insertClasses({{5, 1, 1}, {6, 2, 1}, {7, 3, 1}});
        // The student belongs to class 3, the one on row 2 that is clicked below. Without a
        // student there, the later check for an empty student list would hold even if nothing had
        // been cleared.
        MainWindowFixture::execute("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, "
                                   "Year, Sex) VALUES (3, 1, 'Բաբայան', 'Գոռ', 'Արմենի', 1, 2, 2010, 1)");
        // A failed check returns from this lambda only; the check of fixture.reports after it
        // still runs.
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            ListView* list = classList(window);
            // "start" skips all of this: no school is set in the session and the list is not
            // filled. The other events begin with a chosen class, so that they have something to
            // take away.
            if (event != "start") {
                window->session().schoolId = 1;
                for (const int id : {IDC_ADD_CLASS, IDC_DELETE_CLASS, IDC_EDIT_CLASS})
                    window->GetDlgItem(id)->setEnabled(true);
                window->classes()->FillClassList();
                clickRow(list, 2);
                QCOMPARE(classCommandsEnabled(window), allOn);
            }
            if (event == "click below") {
                clickRow(list, -1);
            } else if (event == "remove") {
                QTest::mouseClick(window->item<QPushButton>(IDC_DELETE_CLASS), Qt::LeftButton);
                QCOMPARE(list->itemCount(), 2);
            } else if (event == "new") {
                toolbarCommand(window->findChild<QToolBar*>(), ResourceId::CommandNew)->trigger();
                // Lets a popup opened by the command appear before it is looked for. It is closed
                // because an open popup takes keyboard input that the steps below mean for the
                // window.
                QApplication::processEvents();
                if (QWidget* const popup = QApplication::activePopupWidget())
                    popup->close();
            } else if (event == "open") {
                // Has to be queued before the command is triggered, since trigger() runs the
                // handler before it returns.
                fixture.fileNames.push_back(smaller);
                toolbarCommand(window->findChild<QToolBar*>(), ResourceId::CommandOpen)->trigger();
                QCOMPARE(list->itemCount(), 1);
            }
            // Counted after the event, so messages that the event itself caused do not matter,
            // only those of the refused commands below.
            const size_t messagesBefore = fixture.messages.size();

            QCOMPARE(list->selectionMark(), -1);
            // Accepts 0 as well as -1, since both stand for no class here.
            QVERIFY(window->session().classId <= 0);
            QCOMPARE(window->item<ListView>(IDC_STUDENT_LIST)->itemCount(), 0);
            QCOMPARE(classCommandsEnabled(window), allOff);

            // The focus comes into the list by a click on its empty area, then goes round the window.
            clickRow(list, -1);
            QTRY_VERIFY(list->hasFocus());
            QCOMPARE(list->selectionMark(), -1);
            QCOMPARE(classCommandsEnabled(window), allOff);
            const ModalWatch watch(window);
            // Qt's Tab order passes over disabled widgets, so focus landing on one of the three
            // buttons means it was on. The null check comes first because the key needs a widget
            // to go to.
            for (int step = 0; step < 30; ++step) {
                QWidget* const focused = QApplication::focusWidget();
                QVERIFY(focused);
                QVERIFY(focused != window->GetDlgItem(IDC_ADD_STUDENT));
                QVERIFY(focused != window->GetDlgItem(IDC_EDIT_CLASS));
                QVERIFY(focused != window->GetDlgItem(IDC_DELETE_CLASS));
                QTest::keyClick(focused, Qt::Key_Tab);
            }
            QCOMPARE(list->selectionMark(), -1);
            QCOMPARE(classCommandsEnabled(window), allOff);

            // The keys of the student list and the handlers themselves refuse too.
            window->item<ListView>(IDC_STUDENT_LIST)->setFocus();
            QTest::keyClick(window->item<ListView>(IDC_STUDENT_LIST), Qt::Key_Insert);
            // Called directly, the handlers are not shielded by their disabled buttons and must
            // notice for themselves that no class is chosen.
            window->students()->OnAddStudent();
            window->classes()->OnEditClass();
            window->classes()->OnDeleteClass();
            // Runs the event loop for a moment, so that a dialog opened with a delay would still
            // be seen by the watch.
            QTest::qWait(50);
            QCOMPARE(watch.seen(), QStringList());
            // The refusal has to be silent: neither a dialog nor a message.
            QCOMPARE(fixture.messages.size(), messagesBefore);
        });
        QVERIFY(fixture.reports.empty());
    }

    // Whichever way a row comes to be highlighted, the commands that act on it come on with it,
    // and they are off whenever none is.
    void highlightedRowEnablesItsCommands_data()
    {
        // After a click on row 1: 'd' Down, 'u' Up, 't' Tab away and back, 's' Ctrl+Space (highlight
        // off and on).
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("highlighted"); // -1 for none
        QTest::newRow("click") << "" << 1;
        QTest::newRow("Down") << "d" << 2;
        QTest::newRow("Up") << "u" << 0;
        QTest::newRow("Down, then Tab away and back") << "dt" << 2;
        QTest::newRow("Ctrl+Space takes the highlight off") << "s" << -1;
        QTest::newRow("Ctrl+Space twice puts it back") << "ss" << 1;
        // Ctrl+Space takes away the highlight but leaves the current row at 1, so Down goes on to
        // row 2 and not to the top.
        QTest::newRow("Ctrl+Space off, then Down") << "sd" << 2;
    }
    void highlightedRowEnablesItsCommands()
    {
        QFETCH(QString, keys);
        QFETCH(int, highlighted);
        MainWindowFixture fixture;
        insertClasses({{5, 1, 1}, {6, 2, 1}, {7, 3, 1}});
        withSchoolWindow([&](CPelorinDlg* window) {
            ListView* const list = classList(window);
            list->setFocus();
            clickRow(list, 1);
            for (const QChar key : keys) {
                // QChar cannot be switched on directly; the keys are plain Latin letters, so the
                // conversion loses nothing.
                switch (key.toLatin1()) {
                case 'd':
                    QTest::keyClick(list, Qt::Key_Down);
                    break;
                case 'u':
                    QTest::keyClick(list, Qt::Key_Up);
                    break;
                case 's':
                    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
                    break;
                case 't':
                    QTest::keyClick(list, Qt::Key_Tab);
                    // Tab has moved the focus away; setting it back completes the round trip that
                    // 't' stands for.
                    list->setFocus();
                    QTRY_VERIFY(list->hasFocus());
                    break;
                }
            }
            // Collects every highlighted row and not just the first, so a second row left
            // highlighted fails the comparison too.
            QList<int> shownHighlighted;
            for (int row = 0; row < list->itemCount(); ++row) {
                if (list->itemState(row) & ListView::Selected)
                    shownHighlighted << row;
            }
            QCOMPARE(shownHighlighted, highlighted < 0 ? QList<int>() : QList<int> {highlighted});
            const bool on = highlighted >= 0;
            QCOMPARE(classCommandsEnabled(window), (QList<bool> {on, on, on}));
            // The id is read from the row itself: for "d" the highlight is on row 2, whose class
            // was inserted third, so both sides are 3.
            QCOMPARE(window->session().classId, on ? list->itemData(highlighted) : -1);
        });
        QVERIFY(fixture.reports.empty());
    }
};

QTEST_MAIN(TestClassList)
#include "tst_classlist.moc"
