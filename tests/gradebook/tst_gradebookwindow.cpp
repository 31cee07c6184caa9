/*
 * Tests a gradebook window through key presses, clipboard pastes and page changes, then checks its
 * cells, background marks, status text and the stored results. A test builds a GradebookFixture,
 * plants results or a failure, and then builds ShownGradebook, whose constructor loads the window,
 * so results planted later would miss that load. Typed values wait in the model as unstored until
 * Ctrl+S, the closing question or a switch to another window writes them. In the semester view
 * rows 0 and 1 are students 2 and 1, and columns 0 and 1 are subjects 1 and 3, so cell (0, 0)
 * belongs to the stored text starting with 2|1.
 */
#include "gradebook/gradebookmessages.h"
#include "gradebook/gradebookmodel.h"
#include "gradebook/gradebookview.h"
#include "gradebook/gradebookwindow.h"
#include "gradebookfixture.h"
#include "support/listhelpers.h"
#include "support/typing.h"
#include "ui/usermessages.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QMenuBar>
#include <QScrollBar>

namespace {

// The window of the fixture's class, shown and active, with the table holding the focus.
struct ShownGradebook
{
    // Loading comes before show(), so the window already has its table when it opens. The focus is
    // set after the wait for activation, and tests that type through this struct check active
    // first, since keys sent to an inactive window could miss the table.
    explicit ShownGradebook(GradebookFixture& fixture)
        : window(fixture.session(), 1, 7, QStringLiteral("7Ա"))
    {
        loaded = window.load();
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
        window.view()->setFocus();
    }

    GradebookView* view() const { return window.view(); }
    GradebookModel* model() const { return window.model(); }
    // A blank cell compares equal to QString() whether the model returns an invalid value or an
    // empty text, because toString() gives an empty string for both.
    QString cell(int row, int column) const { return model()->index(row, column).data().toString(); }
    QVariant background(int row, int column) const { return model()->index(row, column).data(Qt::BackgroundRole); }
    // Sets the current cell without a key, so a typed sequence can start at a known place wherever
    // the last Enter left the cursor.
    void goTo(int row, int column) const { view()->setCurrentIndex(model()->index(row, column)); }
    // Each word is typed as keys; "Tab", "Enter", "Up", "Down", "Left", "Right", "Delete", "Backspace"
    // press that key.
    void press(const QStringList& words) const
    {
        // A word missing from this map is typed letter by letter, so a new key name has to be
        // added here before a test can use it. Other words must stay within Latin-1, because
        // toLatin1() turns any other character into 0.
        static const std::map<QString, Qt::Key> named {
            {"Tab", Qt::Key_Tab},     {"Backtab", Qt::Key_Backtab}, {"Enter", Qt::Key_Return},
            {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},       {"Left", Qt::Key_Left},
            {"Right", Qt::Key_Right}, {"Delete", Qt::Key_Delete},   {"Backspace", Qt::Key_Backspace}};
        // The receiver is asked for again at each key, because it changes on the way: with "10"
        // the 1 goes to the table and opens an editor, and the 0 has to go into that editor.
        for (const QString& word : words) {
            const auto key = named.find(word);
            if (key != named.end())
                QTest::keyClick(keyReceiver(), key->second);
            else {
                // Each character where it lands: the first one opens the cell's editor.
                for (const QChar c : word)
                    QTest::keyClick(keyReceiver(), c.toLatin1());
            }
        }
    }
    // An entry still open in an editor is not part of this step: the tests finish theirs with
    // Enter before they call it.
    void store() const { QTest::keyClick(keyReceiver(), Qt::Key_S, Qt::ControlModifier); }

    GradebookWindow window;
    // The outcomes of loading and activation are kept for the test to check, because a QVERIFY in
    // the constructor would return from the constructor and let the test run on.
    bool loaded = false;
    bool active = false;
};

// An invalid QVariant: a cell that is neither unstored nor refused has no background of its own.
const QVariant unmarked;
const QVariant unstored(GradebookModel::unstoredColour);
const QVariant refused(GradebookModel::refusedColour);

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, and
// fetches the columns by name, so the names in QFETCH must match those in addColumn.
class TestGradebookWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test function.
    void initTestCase() { failOnUnexpectedDialogs(); }

    void showsTheClassOneSemesterAtATime()
    {
        GradebookFixture fixture;
        // The six values are the semesters in order. The 0 in third place is there for the check
        // that a stored 0 shows as blank.
        AssessmentFixture::storeResults(1, 3, {1, 2, 0, 4, 5, 6});
        ShownGradebook shown(fixture);
        QVERIFY(shown.loaded);
        QCOMPARE(shown.window.windowTitle(), QStringLiteral("Գնահատականներ — 7Ա դասարան"));
        QCOMPARE(shown.model()->rowCount(), 2);
        QCOMPARE(shown.model()->columnCount(), 2);
        QCOMPARE(shown.model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1. Պետրոսյան Անի Սուրենի"));
        QCOMPARE(shown.model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("2. Սարգսյան Արամ Վահանի"));
        QCOMPARE(shown.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ֆիզիկա"));
        QCOMPARE(shown.window.pageChooser()->count(), 6);
        QCOMPARE(shown.cell(1, 1), QStringLiteral("1"));
        QCOMPARE(shown.cell(0, 0), QString()); // no row: not graded yet
        // Page indexes start at 0, so index 2 is the third semester, and cell (1, 1) then shows
        // the third of the planted values.
        shown.window.pageChooser()->setCurrentIndex(2);
        QCOMPARE(shown.cell(1, 1), QString()); // a stored 0 is blank
        shown.window.pageChooser()->setCurrentIndex(3);
        QCOMPARE(shown.cell(1, 1), QStringLiteral("4"));
        // Names and subjects are shown whole.
        const QFontMetrics metrics(shown.view()->horizontalHeader()->font());
        QVERIFY(shown.view()->horizontalHeader()->sectionSize(0) >= metrics.horizontalAdvance("Հանրահաշիվ"));
        QVERIFY(shown.view()->verticalHeader()->width() >= metrics.horizontalAdvance("2. Սարգսյան Արամ Վահանի"));
        // It opens as large as its table: nothing to scroll.
        QCOMPARE(shown.view()->horizontalScrollBar()->maximum(), 0);
        // A maximum of 0 leaves a scroll bar no range to move in, so the whole table fits in the
        // view.
        QCOMPARE(shown.view()->verticalScrollBar()->maximum(), 0);
        // The resize has to stay after the scroll bar checks, which measure the size the window
        // chose for itself. The picture is not compared with anything; the test asks just that it
        // can be written.
        shown.window.resize(560, 220);
        QVERIFY(shown.window.grab().save(QDir::temp().filePath(QStringLiteral("pelorin-gradebook.png"))));
    }

    // From cell (0, 0) holding 8, "3" is typed, then the key, then "4"; the 3 stays where it was
    // typed and the 4 lands where the key moved to.
    void keysMoveLikeASpreadsheet_data()
    {
        // Every row must change cell (0, 0), because the test ends by checking that this cell is
        // marked as unstored.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("cells"); // row by row
        QTest::newRow("Tab: right") << QStringList {"3", "Tab", "4", "Enter"} << QStringList {"3", "4", "", ""};
        // Right first moves to (0, 1), so the 3 lands there, and Shift+Tab goes back to (0, 0),
        // where the 4 replaces the 8.
        QTest::newRow("Shift+Tab: left") << QStringList {"Right", "3", "Backtab", "4", "Enter"}
                                         << QStringList {"4", "3", "", ""};
        QTest::newRow("Enter: down") << QStringList {"3", "Enter", "4", "Enter"} << QStringList {"3", "", "4", ""};
        QTest::newRow("Down") << QStringList {"3", "Down", "4", "Enter"} << QStringList {"3", "", "4", ""};
        // The cursor passes (0, 1) and (1, 1) on its way to (1, 0), and the cells it passes stay
        // blank. The closing Up shows that an arrow key ends an entry just as Enter does.
        QTest::newRow("Right, Down, Left")
            << QStringList {"3", "Right", "Down", "Left", "4", "Up"} << QStringList {"3", "", "4", ""};
        // The 1 replaces the old 8 and the 0 is added to it, so the cell reads 10 and not 810 or
        // 0.
        QTest::newRow("two digits replace") << QStringList {"1", "0", "Enter"} << QStringList {"10", "", "", ""};
        // No Enter follows: the key blanks the cell at once, without an entry to finish.
        QTest::newRow("Delete: blank") << QStringList {"Delete"} << QStringList {"", "", "", ""};
        // Enter goes back to the column where the run of Tabs began: from (0, 1) it moves to (1,
        // 0), not (1, 1).
        QTest::newRow("Enter after Tabs: next row, first cell")
            << QStringList {"3", "Tab", "4", "Enter", "5", "Enter"} << QStringList {"3", "4", "5", ""};
        // The second Tab finds no cell to the right and stays on (0, 1), so the 4 lands there
        // instead of wrapping to the next row.
        QTest::newRow("Tab stops at the row's end")
            << QStringList {"3", "Tab", "Tab", "4", "Enter"} << QStringList {"3", "4", "", ""};
        // Backspace blanks the cell and leaves the table in charge of the keys, so Right moves to
        // (0, 1) instead of moving a text cursor in an editor.
        QTest::newRow("Backspace: blank")
            << QStringList {"Backspace", "Right", "5", "Enter"} << QStringList {"", "5", "", ""};
    }
    void keysMoveLikeASpreadsheet()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, cells);
        GradebookFixture fixture;
        AssessmentFixture::storeResults(2, 1, {8, 0, 0, 0, 0, 0});
        ShownGradebook shown(fixture);
        QVERIFY(shown.active);
        shown.press(keys);
        QCOMPARE((QStringList {shown.cell(0, 0), shown.cell(0, 1), shown.cell(1, 0), shown.cell(1, 1)}), cells);
        QCOMPARE(shown.background(0, 0), unstored);
    }

    // A semester of the class typed cell by cell is marked until Ctrl+S stores it, as the
    // results dialog reads it back; other semesters keep their stored results.
    void aTypedSemesterIsStoredByCtrlS()
    {
        GradebookFixture fixture;
        AssessmentFixture::storeResults(1, 3, {1, 2, 3, 4, 5, 6});
        ShownGradebook shown(fixture);
        QVERIFY(shown.active);
        shown.window.pageChooser()->setCurrentIndex(1);
        // The page chooser was used in between, so the table is given the focus again before keys
        // are sent.
        shown.window.view()->setFocus();
        shown.goTo(0, 0);
        // Tab goes along the row and Enter starts the next one, so the four values fill the table
        // row by row.
        shown.press({"7", "Tab", "10", "Enter", "5", "Tab", "9", "Enter"});
        QCOMPARE((QStringList {shown.cell(0, 0), shown.cell(0, 1), shown.cell(1, 0), shown.cell(1, 1)}),
                 (QStringList {"7", "10", "5", "9"}));
        // The first element spells out its type so that the bare pairs after it can be converted
        // to it.
        for (const auto& [row, column] : {std::pair(0, 0), {0, 1}, {1, 0}, {1, 1}})
            QCOMPARE(shown.background(row, column), unstored);
        // Nothing typed so far has reached the stored results.
        QCOMPARE(AssessmentFixture::results(), QStringList {"1|3|1|2|3|4|5|6"});
        shown.store();
        // A text reads student|subject|six semesters. The 9 in cell (1, 1) replaces the 2 in the
        // existing row of student 1 and subject 3, whose other semesters stay. The other three
        // cells had no row, so new ones are added with 0 in the semesters not typed.
        QCOMPARE(AssessmentFixture::results(),
                 (QStringList {"1|3|1|9|3|4|5|6", "2|1|0|7|0|0|0|0", "2|3|0|10|0|0|0|0", "1|1|0|5|0|0|0|0"}));
        QCOMPARE(shown.background(1, 1), unmarked);
        QVERIFY(!shown.model()->hasUnstoredCells());
        QCOMPARE(shown.window.statusText(), GradebookMessage::stored(4));
        shown.window.close();
        QCOMPARE(fixture.shownByResultsDialog(2, 3), (QStringList {"0", "10", "0", "0", "0", "0"}));
        QCOMPARE(fixture.shownByResultsDialog(1, 1), (QStringList {"0", "5", "0", "0", "0", "0"}));
        QVERIFY(fixture.messages.empty());
    }

    // Typed or pasted, a value that is no result from 0 to 10 leaves the cell as it was, marks
    // it and says why; nothing of it is stored.
    void badValuesAreRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        // 11 and 100 lie above the range and -1 below it, 5.5 is no whole number and abc no
        // number. While it is typed, 100 passes through the valid 10, so a value can be judged
        // only when its entry ends.
        for (const char* const value : {"11", "abc", "-1", "5.5", "100"}) {
            QTest::addRow("typed %s", value) << QString::fromLatin1(value) << false;
            QTest::addRow("pasted %s", value) << QString::fromLatin1(value) << true;
        }
    }
    void badValuesAreRefused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        GradebookFixture fixture;
        AssessmentFixture::storeResults(2, 1, {8, 0, 0, 0, 0, 0});
        ShownGradebook shown(fixture);
        QVERIFY(shown.active);
        if (pasted) {
            QApplication::clipboard()->setText(typed);
            // The paste goes to the table with no editor open, so it takes the path of a pasted
            // block, here a block of one cell.
            QTest::keyClick(keyReceiver(), Qt::Key_V, Qt::ControlModifier);
        } else {
            shown.press({typed, "Enter"});
        }
        QCOMPARE(shown.cell(0, 0), QStringLiteral("8"));
        QCOMPARE(shown.background(0, 0), refused);
        // The message quotes the whole input, so the editor has to let through characters that
        // cannot be part of a result.
        QCOMPARE(shown.window.statusText(), GradebookMessage::refused(typed));
        // A refused cell does not count as unstored, so the Ctrl+S that follows finds nothing to
        // write and the stored 8 remains.
        QVERIFY(!shown.model()->hasUnstoredCells());
        shown.store();
        QCOMPARE(AssessmentFixture::results(), QStringList {"2|1|8|0|0|0|0|0"});
        // A good value takes the mark away.
        shown.goTo(0, 0);
        shown.press({"9", "Enter"});
        // The cell now holds a value waiting to be stored, so the unstored colour takes the place
        // of the refused one.
        QCOMPARE(shown.background(0, 0), unstored);
    }

    // A block copied from a spreadsheet fills the table from the current cell; its bad values
    // are refused one by one, and what falls outside the table is left out.
    void aPastedBlockFillsTheTable()
    {
        GradebookFixture fixture;
        ShownGradebook shown(fixture);
        QVERIFY(shown.active);
        // The line end after the last row does not start a third row. If it did, the block would
        // be larger than the table and the status would differ from the one checked below.
        QApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t12\r\n"));
        QTest::keyClick(keyReceiver(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE((QStringList {shown.cell(0, 0), shown.cell(0, 1), shown.cell(1, 0), shown.cell(1, 1)}),
                 (QStringList {"1", "2", "3", ""}));
        QCOMPARE(shown.background(1, 1), refused);
        QCOMPARE(shown.window.statusText(), GradebookMessage::refused(QStringLiteral("12")));
        shown.goTo(1, 1);
        // Pasted at (1, 1), the last cell, just the 4 fits: the 5 falls past the last column and
        // the 6 past the last row. The rows end in a bare line feed this time, which must work as
        // well.
        QApplication::clipboard()->setText(QStringLiteral("4\t5\n6\n"));
        QTest::keyClick(keyReceiver(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(shown.cell(1, 1), QStringLiteral("4"));
        QCOMPARE(shown.window.statusText(), GradebookMessage::pasteTooLarge);
        shown.store();
        // The 4 stands where the 12 was refused, so all four cells are stored, each in the first
        // semester of a new row.
        QCOMPARE(AssessmentFixture::results(),
                 (QStringList {"2|1|1|0|0|0|0|0", "2|3|2|0|0|0|0|0", "1|1|3|0|0|0|0|0", "1|3|4|0|0|0|0|0"}));
    }

    // Closing with unstored cells asks; closing with none does not.
    void closingAsksAboutUnstoredCells_data()
    {
        QTest::addColumn<bool>("types");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QStringList>("stored");
        // An answer of 0 means that no question is expected. For the others, IDOK stores and
        // closes, IDNO closes without storing, and IDCANCEL keeps the window open with nothing
        // stored.
        QTest::newRow("nothing typed") << false << 0 << true << QStringList();
        QTest::newRow("Պահպանել") << true << int(IDOK) << true << QStringList {"2|1|6|0|0|0|0|0"};
        QTest::newRow("Չպահպանել") << true << int(IDNO) << true << QStringList();
        QTest::newRow("Չեղարկել") << true << int(IDCANCEL) << false << QStringList();
    }
    void closingAsksAboutUnstoredCells()
    {
        QFETCH(bool, types);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QStringList, stored);
        GradebookFixture fixture;
        if (answer != 0)
            fixture.answers = {answer};
        ShownGradebook shown(fixture);
        QVERIFY(shown.active);
        if (types)
            shown.press({"6"}); // left open in the cell: closing takes it too
        // The key is sent to the window itself and not to the open editor, where it would end the
        // entry instead of closing the window.
        QTest::keyClick(&shown.window, Qt::Key_Escape);
        QCOMPARE(!shown.window.isVisible(), closed);
        QCOMPARE(fixture.messages, types ? std::deque<QString> {unstoredInputQuestion} : std::deque<QString> {});
        QCOMPARE(AssessmentFixture::results(), stored);
        // After a cancel the 6 has left the editor and sits in the model as unstored, so a second
        // close asks again and needs an answer of its own.
        if (!closed) {
            QCOMPARE(shown.cell(0, 0), QStringLiteral("6"));
            QCOMPARE(shown.background(0, 0), unstored);
            fixture.answers = {IDNO};
            shown.window.close();
            QVERIFY(!shown.window.isVisible());
        }
    }

    // Leaving the window for another stores what was typed.
    void leavingTheWindowStores()
    {
        GradebookFixture fixture;
        ShownGradebook shown(fixture);
        QVERIFY(shown.active);
        shown.press({"9", "Enter"});
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // The comparison is repeated until it holds or times out, because the store may come a
        // little later than the activation of the other window.
        QTRY_COMPARE(AssessmentFixture::results(), QStringList {"2|1|9|0|0|0|0|0"});
        QCOMPARE(shown.background(0, 0), unmarked);
        // Leaving the window stores without asking, unlike closing it.
        QVERIFY(fixture.messages.empty());
    }

    // A failed store is reported once; the cells stay marked and nothing is half stored.
    void aFailedStoreKeepsTheCellsMarked()
    {
        GradebookFixture fixture;
        // The planted failure hits cell (1, 1), one of the four typed below. The other three can
        // be written, so the empty results checked later show that their writes were taken back.
        GradebookFixture::failWritingOf(1, 3);
        ShownGradebook shown(fixture);
        QVERIFY(shown.active);
        // Enter already returns to the first column, so Left has nowhere to go and the 7 still
        // lands in (1, 0).
        shown.press({"5", "Tab", "6", "Enter", "Left", "7", "Tab", "8", "Enter"});
        shown.store();
        QCOMPARE(fixture.reports.size(), size_t(1));
        QVERIFY(fixture.reports.front().startsWith(GradebookMessage::notStored));
        QVERIFY(fixture.reports.front().contains(QStringLiteral("planted failure")));
        fixture.reports.clear();
        QCOMPARE(AssessmentFixture::results(), QStringList());
        for (const auto& [row, column] : {std::pair(0, 0), {0, 1}, {1, 0}, {1, 1}})
            QCOMPARE(shown.background(row, column), unstored);
        // The cells are still unstored after the failure, so closing asks and needs an answer.
        fixture.answers = {IDNO};
        shown.window.close();
    }

    // Ctrl+G in the class list, or the Դասարան menu, opens the chosen class's gradebook; without
    // a chosen class the command is disabled.
    void theClassListOpensTheChosenClass()
    {
        GradebookFixture fixture;
        // Set inside the handler below and checked at the end, because a handler that did not run
        // would also fail none of its own checks.
        bool opened = false;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            // The school is chosen before the list is filled, so that the list shows the classes
            // of that school.
            window->session().schoolId = 1;
            auto* const controller = window->findChild<ClassListController*>();
            QVERIFY(controller);
            controller->FillClassList();
            ListView* const classes = classList(window);
            QCOMPARE(classes->itemCount(), 1);
            QAction* command = nullptr;
            const auto actions = classes->actions();
            for (QAction* const action : actions) {
                if (action->text() == QStringLiteral("Դասամատյան"))
                    command = action;
            }
            QVERIFY(command);
            QCOMPARE(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
            const auto menus = window->findChild<QMenuBar*>()->findChildren<QMenu*>();
            // The menu must hold the very action found in the list, so that its enabled state and
            // shortcut are the same in both places.
            QVERIFY(std::any_of(menus.cbegin(), menus.cend(), [command](const QMenu* menu) {
                return menu->title() == QStringLiteral("&Դասարան") && menu->actions().contains(command);
            }));
            QVERIFY(!command->isEnabled());
            clickRow(classes, 0);
            QVERIFY(command->isEnabled());
            // The gradebook opens during the Ctrl+G sent further down, so its handler is put in
            // place first.
            whenModal<GradebookWindow>([&](GradebookWindow* gradebook) {
                opened = true;
                QCOMPARE(gradebook->windowTitle(), GradebookMessage::title(controller->chosenClassLabel()));
                QCOMPARE(gradebook->model()->rowCount(), 2);
                // Over the main window the offscreen platform leaves the focus window where it
                // was: the keys go to the gradebook's table and its editor, and the window's own
                // shortcut (Ctrl+S) is not reached; closing stores by its question instead.
                GradebookView* const view = gradebook->view();
                QTest::keyClick(view, Qt::Key_7);
                // An item view makes its editors children of its viewport, so the one opened by
                // the 7 is found there.
                auto* const editor = view->viewport()->findChild<QLineEdit*>();
                QVERIFY(editor);
                QTest::keyClick(editor, Qt::Key_Return);
                QVERIFY(gradebook->model()->hasUnstoredCells());
                // Return has already ended the entry, so Escape closes the window and brings up
                // the question. No answer is planted in this test, and the stored 7 checked at the
                // end relies on the question then being answered by storing.
                QTest::keyClick(view, Qt::Key_Escape);
                QVERIFY(!gradebook->isVisible());
            });
            classes->setFocus();
            QTest::keyClick(classes, Qt::Key_G, Qt::ControlModifier);
        });
        QVERIFY(opened);
        QCOMPARE(fixture.messages, std::deque<QString> {unstoredInputQuestion});
        QCOMPARE(AssessmentFixture::results(), QStringList {"2|1|7|0|0|0|0|0"});
    }

    // By student: the chosen student's subjects against all six semesters.
    void oneStudentsSemesters()
    {
        GradebookFixture fixture;
        AssessmentFixture::storeResults(1, 3, {1, 2, 3, 4, 5, 6});
        ShownGradebook shown(fixture);
        QVERIFY(shown.active);
        // Index 1 is the view by student. The page chooser then lists the two students in place of
        // the six semesters.
        shown.window.viewChooser()->setCurrentIndex(1);
        QCOMPARE(shown.window.pageChooser()->count(), 2);
        QCOMPARE(shown.window.pageChooser()->itemText(1), QStringLiteral("Սարգսյան Արամ Վահանի"));
        shown.window.pageChooser()->setCurrentIndex(1);
        QCOMPARE(shown.model()->rowCount(), 2);
        QCOMPARE(shown.model()->columnCount(), 6);
        QCOMPARE(shown.model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("Ֆիզիկա"));
        QCOMPARE(shown.model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("VI կիսամյակ"));
        // Row 1 is subject 3 and column 3 the fourth semester, so the cell shows the fourth
        // planted value.
        QCOMPARE(shown.cell(1, 3), QStringLiteral("4"));
        shown.window.view()->setFocus();
        // Column 4 is the fifth semester. Tab then moves to the sixth, so 5 and 6 become 9 and 10
        // in the same stored row.
        shown.goTo(1, 4);
        shown.press({"9", "Tab", "10", "Enter"});
        shown.store();
        QCOMPARE(AssessmentFixture::results(), QStringList {"1|3|1|2|3|4|9|10"});
        // The semester view shows the same cell.
        shown.window.viewChooser()->setCurrentIndex(0);
        // Page 5 is the sixth semester, where student 1 and subject 3 meet in cell (1, 1).
        shown.window.pageChooser()->setCurrentIndex(5);
        QCOMPARE(shown.cell(1, 1), QStringLiteral("10"));
    }
};

// Supplies main() with a GUI application. The .moc file is included below because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestGradebookWindow)
#include "tst_gradebookwindow.moc"
