/*
 * Checks a table-like list through the signals it sends and the states it keeps for its rows.
 * ListWindow builds a shown window with the list between two other controls and records state
 * changes from before the first row is added. Tests then act as the user, with clicks and keys, or
 * as the program, with direct calls, and compare the recorded pairs of row and state. Tests that
 * care only about later changes clear the record after their preparing click.
 */
#include "support/listhelpers.h"
#include "ui/listview.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

using StateChange = QPair<int, int>;

// The states are bit flags; a row that the user clicks gets both at once.
constexpr int SelectedAndFocused = ListView::Selected | ListView::Focused;

// A window with an edit, a list of four classes and a button, shown and active.
struct ListWindow
{
    // The members are initialized before this body runs, so the spy already listens while the rows
    // are filled in. The layout hands the three controls to the window, which deletes them. They
    // are added in the order in which Tab visits them: edit, list, button.
    ListWindow()
    {
        auto* const layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(list);
        layout->addWidget(button);
        // Clicks on row -1 are aimed below the rows, so the list needs height to spare beyond its
        // four.
        list->setMinimumHeight(220);
        list->insertListColumn(0, QStringLiteral("Դաս."), 45);
        list->insertListColumn(1, QStringLiteral("Անուն"), 52);
        fill();
        window.show();
        window.activateWindow();
    }

    // The numbers 100 to 103 identify the rows after others are inserted before them. Also called
    // again on an emptied list, where the columns are still in place.
    void fill()
    {
        const char* const names[] = {"Ա", "Բ", "Գ", "Դ"};
        for (int row = 0; row < 4; ++row) {
            list->insertItem(row, QString::number(row + 1));
            list->setItemText(row, 1, QString::fromUtf8(names[row]));
            list->setItemData(row, 100 + row);
        }
    }

    // Turns each recorded signal into a pair of the row and its whole new state, not just the bits
    // that changed; 0 means that the row has neither flag left.
    QList<StateChange> changes() const
    {
        QList<StateChange> result;
        for (const QList<QVariant>& change : stateChanges)
            result += {change.at(0).toInt(), change.at(1).toInt()};
        return result;
    }

    QWidget window;
    QLineEdit* const edit = new QLineEdit;
    ListView* const list = new ListView;
    QPushButton* const button = new QPushButton(QStringLiteral("Լավ"));
    // Declared after the list, which it needs when it is initialized; it is also destroyed before
    // the window deletes the list.
    QSignalSpy stateChanges {list, &ListView::itemStateChanged};
};

} // namespace

class TestListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportLook();
    void headerMeasuresItsTextsInItsFont();
    void userActions_data();
    void userActions();
    void clickNotifications();
    void programSetsStates();
    void deletingAllRowsReportsNothing();
    void insertingKeepsStatesWithTheirRows();
    void fillReportsOnceAtItsEnd();
    void manyRowsFillInLinearTime();
    void everyKeyIsReported();
    void focusNotifications();
    void cutTextShowsWholeAsTooltip_data();
    void cutTextShowsWholeAsTooltip();
};

void TestListView::reportLook()
{
    const ListWindow fixture;
    const ListView* const list = fixture.list;

    QCOMPARE(list->itemCount(), 4);
    // Rows count from 0 while the first column counts from 1, so row 2 shows "3" and carries 102.
    QCOMPARE(list->itemText(2, 0), QStringLiteral("3"));
    QCOMPARE(list->itemText(2, 1), QStringLiteral("Գ"));
    QCOMPARE(list->itemData(2), 102);
    QCOMPARE(list->columnWidth(0), 45);
    QCOMPARE(list->columnWidth(1), 52);
    QCOMPARE(list->horizontalHeaderItem(1)->text(), QStringLiteral("Անուն"));
    QCOMPARE(list->horizontalHeader()->defaultAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QVERIFY(list->verticalHeader()->isHidden());
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list->selectionMark(), -1);
}

void TestListView::headerMeasuresItsTextsInItsFont()
{
    ListView list;
    list.insertListColumn(0, QStringLiteral("Դաս."), 45);
    list.insertListColumn(1, QStringLiteral("Անուն"), 52);
    const QHeaderView* const header = list.horizontalHeader();
    // Pixel widths depend on the font and the platform, so the checks compare hints before and
    // after a change instead of fixed numbers.
    const int shortWidth = header->sectionSizeHint(1);
    const int height = header->sizeHint().height();

    list.setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("Անուն, ազգանուն, հայրանուն")));
    QVERIFY(header->sectionSizeHint(1) > shortWidth);

    QFont larger = list.font();
    larger.setPointSize(larger.pointSize() * 2);
    list.setFont(larger);
    QVERIFY(header->sizeHint().height() > height);
    // The hint must exceed the bare text in the doubled font, which leaves room for margins and
    // would fail if the header still measured in the old font.
    QVERIFY(header->sectionSizeHint(0) > QFontMetrics(larger).horizontalAdvance(QStringLiteral("Դաս.")));
}

void TestListView::userActions_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QList<StateChange>>("changes");
    QTest::addColumn<int>("selectionMark");

    using Changes = QList<StateChange>;
    // Expected changes list the row that loses its state before the row that gains it. A click on
    // the row already selected and focused changes nothing and so reports nothing.
    QTest::newRow("click a row") << QStringList({"click 1"}) << Changes({{1, SelectedAndFocused}}) << 1;
    QTest::newRow("click another row") << QStringList({"click 1", "click 3"})
                                       << Changes({{1, SelectedAndFocused}, {1, 0}, {3, SelectedAndFocused}}) << 3;
    QTest::newRow("click the same row again")
        << QStringList({"click 1", "click 1"}) << Changes({{1, SelectedAndFocused}}) << 1;
    // Each key moves both flags one row on, giving two changes a step: 0 to 1, 1 to 2, then back
    // to 1, where the mark stays.
    QTest::newRow("arrow keys") << QStringList({"click 0", "down", "down", "up"})
                                << Changes({{0, SelectedAndFocused},
                                            {0, 0},
                                            {1, SelectedAndFocused},
                                            {1, 0},
                                            {2, SelectedAndFocused},
                                            {2, 0},
                                            {1, SelectedAndFocused}})
                                << 1;
    // Leaving no row selected leaves no row marked.
    QTest::newRow("click below the rows")
        << QStringList({"click 2", "click -1"}) << Changes({{2, SelectedAndFocused}, {2, ListView::Focused}}) << -1;
    QTest::newRow("control-click on the selected row")
        << QStringList({"click 2", "ctrl-click 2"}) << Changes({{2, SelectedAndFocused}, {2, ListView::Focused}}) << -1;
    // The click below the rows takes the selection from row 2 but leaves it the focus, so the
    // later click on row 1 still has that focus to take away: {2, 0} comes before row 1's change.
    QTest::newRow("a row again after a click below the rows")
        << QStringList({"click 2", "click -1", "click 1"})
        << Changes({{2, SelectedAndFocused}, {2, ListView::Focused}, {2, 0}, {1, SelectedAndFocused}}) << 1;
    // Tab gives the list the keyboard focus without focusing a row, so the first Down goes to row
    // 0 rather than to row 1.
    QTest::newRow("arrow key before any row had the focus")
        << QStringList({"tab", "down"}) << Changes({{0, SelectedAndFocused}}) << 0;
}

void TestListView::userActions()
{
    QFETCH(QStringList, actions);
    ListWindow fixture;
    // Key focus goes to the active window, so exposure alone would not be enough for the Tab and
    // arrow actions.
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    fixture.edit->setFocus();

    for (const QString& action : actions) {
        // The numbers 6 and 11 are the lengths of the two prefixes, spaces included; what follows
        // is the row, and "click -1" gives -1. An unrecognized action falls through to the Up key,
        // so a misspelled one would not be noticed here.
        if (action.startsWith(QStringLiteral("click ")))
            clickRow(fixture.list, action.mid(6).toInt());
        else if (action.startsWith(QStringLiteral("ctrl-click ")))
            clickRow(fixture.list, action.mid(11).toInt(), Qt::ControlModifier);
        else if (action == QStringLiteral("tab"))
            QTest::keyClick(fixture.edit, Qt::Key_Tab);
        else
            QTest::keyClick(fixture.list, action == QStringLiteral("down") ? Qt::Key_Down : Qt::Key_Up);
    }

    // Nothing is cleared before this, so a change reported while the fixture was being filled
    // would show up here as an extra pair.
    QTEST(fixture.changes(), "changes");
    QTEST(fixture.list->selectionMark(), "selectionMark");
}

void TestListView::clickNotifications()
{
    ListWindow fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QSignalSpy clicked(fixture.list, &ListView::rowClicked);
    QSignalSpy doubleClicked(fixture.list, &ListView::rowDoubleClicked);

    clickRow(fixture.list, 2);
    clickRow(fixture.list, -1);
    // A click below the rows is reported too, with -1 as its row.
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(0).first().toInt(), 2);
    QCOMPARE(clicked.at(1).first().toInt(), -1);

    // The cell is in the second column, which shows that the row is found from any column. Single
    // clicks are counted before this, because mouseDClick also sends an ordinary press and
    // release.
    const QPoint onRow1 = fixture.list->visualRect(fixture.list->model()->index(1, 1)).center();
    QTest::mouseDClick(fixture.list->viewport(), Qt::LeftButton, {}, onRow1);
    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(doubleClicked.first().first().toInt(), 1);
}

void TestListView::programSetsStates()
{
    ListWindow fixture;
    ListView* const list = fixture.list;

    // The second argument gives the new bits and the third the bits to change, so other flags stay
    // as they were. Selecting row 0 after row 2 first clears row 2, since one row at most is
    // selected. Repeating a state and naming the missing row 7 report nothing.
    list->setItemState(2, ListView::Selected, ListView::Selected);
    list->setItemState(0, ListView::Selected, ListView::Selected);
    list->setItemState(0, ListView::Focused, ListView::Focused);
    list->setItemState(0, ListView::Focused, ListView::Focused);
    list->setItemState(0, 0, ListView::Selected);
    list->setItemState(7, ListView::Selected, ListView::Selected);

    // The last pair comes from clearing Selected on row 0, which keeps Focused because the mask
    // leaves that bit out.
    const QList<StateChange> expected {
        {2, ListView::Selected}, {2, 0}, {0, ListView::Selected}, {0, SelectedAndFocused}, {0, ListView::Focused}};
    QCOMPARE(fixture.changes(), expected);
    QCOMPARE(list->itemState(0), int(ListView::Focused));
    QCOMPARE(list->itemState(2), 0);
    // Only the user's selection moves the mark; the program marks existing rows only.
    QCOMPARE(list->selectionMark(), -1);
    list->setSelectionMark(2);
    QCOMPARE(list->selectionMark(), 2);
    // The four rows are 0 to 3, so 4 is the first row that does not exist and takes the mark away.
    list->setSelectionMark(4);
    QCOMPARE(list->selectionMark(), -1);
    // Marks an existing row again, so that the -1 below has to come from the call with -2 and not
    // from the call before it.
    list->setSelectionMark(3);
    list->setSelectionMark(-2);
    QCOMPARE(list->selectionMark(), -1);
}

void TestListView::deletingAllRowsReportsNothing()
{
    ListWindow fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    clickRow(fixture.list, 1);
    fixture.stateChanges.clear();

    fixture.list->deleteAllItems();

    QCOMPARE(fixture.list->itemCount(), 0);
    QCOMPARE(fixture.list->selectionMark(), -1);
    QCOMPARE(fixture.stateChanges.count(), 0);

    // New rows at the old places must not inherit anything: row 1 was selected and marked before
    // the deletion and now has no state.
    fixture.fill();
    QCOMPARE(fixture.list->selectionMark(), -1);
    QCOMPARE(fixture.list->itemState(1), 0);
    QCOMPARE(fixture.stateChanges.count(), 0);
}

void TestListView::insertingKeepsStatesWithTheirRows()
{
    ListWindow fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    clickRow(fixture.list, 1);
    fixture.stateChanges.clear();

    QCOMPARE(fixture.list->insertItem(0, QStringLiteral("0")), 0);
    // A position past the end is brought back to it: five rows are there after the first
    // insertion, so 99 becomes 5, and the return value tells the real row.
    QCOMPARE(fixture.list->insertItem(99, QStringLiteral("9")), 5);

    QCOMPARE(fixture.stateChanges.count(), 0);
    QCOMPARE(fixture.list->itemState(2), SelectedAndFocused);
    // The number 101 proves that row 2 is the clicked row 1, moved down by the insertion at 0.
    QCOMPARE(fixture.list->itemData(2), 101);
    QCOMPARE(fixture.list->selectionMark(), 2);

    // The change for the old row must name 2, its present place; a list that remembered the row by
    // its old number would report 1.
    clickRow(fixture.list, 3);
    QCOMPARE(fixture.changes(), QList<StateChange>({{2, 0}, {3, SelectedAndFocused}}));
}

// Inside a fill nothing is reported; at its end each changed row once, at its final place.
void TestListView::fillReportsOnceAtItsEnd()
{
    ListWindow fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    clickRow(fixture.list, 1);
    fixture.stateChanges.clear();

    // The clicked row 1 moves to 2, the row with 103 is selected at 4, and the second insertion
    // moves them to 3 and 5. Those final places are what the single report at the end must name. A
    // failing QCOMPARE in here returns from the lambda alone, so the test method goes on after the
    // fill.
    fixture.list->fillRows([&] {
        fixture.list->insertItem(0, QStringLiteral("0"));
        fixture.list->setItemState(4, SelectedAndFocused, SelectedAndFocused);
        fixture.list->insertItem(0, QStringLiteral("0"));
        QCOMPARE(fixture.stateChanges.count(), 0);
    });

    QCOMPARE(fixture.changes(), QList<StateChange>({{3, 0}, {5, SelectedAndFocused}}));
    QCOMPARE(fixture.list->itemData(5), 103);
}

// A class of tens of thousands of students fills within seconds, with a row selected while it
// fills, one row after another as the student list adds them. Walking every row for each
// added row would take minutes.
void TestListView::manyRowsFillInLinearTime()
{
    constexpr int Rows = 40'000;
    constexpr qint64 LimitMilliseconds = 5'000;
    ListWindow fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    clickRow(fixture.list, 1);
    fixture.stateChanges.clear();

    QElapsedTimer timer;
    timer.start();
    // Starts at 4 because the fixture has filled rows 0 to 3.
    for (int row = 4; row < Rows; ++row) {
        fixture.list->insertItem(row, QString::number(row + 1));
        fixture.list->setItemText(row, 1, QStringLiteral("Պետրոսյան"));
        fixture.list->setItemData(row, row);
        // The clock is read once per thousand rows, so a slow list fails part of the way through
        // instead of running on for minutes.
        if (row % 1000 == 0 && timer.elapsed() > LimitMilliseconds)
            QFAIL(qPrintable(QStringLiteral("%1 rows took over %2 ms").arg(row).arg(LimitMilliseconds)));
    }

    QCOMPARE(fixture.list->itemCount(), Rows);
    QCOMPARE(fixture.stateChanges.count(), 0);
    QCOMPARE(fixture.list->itemState(1), SelectedAndFocused);
    // Selecting the last row must still report row 1 as cleared, which shows that its state was
    // kept through all the insertions.
    fixture.list->setItemState(Rows - 1, SelectedAndFocused, SelectedAndFocused);
    QCOMPARE(fixture.changes(), QList<StateChange>({{1, 0}, {Rows - 1, SelectedAndFocused}}));
}

void TestListView::everyKeyIsReported()
{
    ListWindow fixture;
    // Without rows, Down has nowhere to move and Delete nothing to act on, yet both must be
    // reported.
    fixture.list->deleteAllItems();
    QSignalSpy keys(fixture.list, &ListView::keyPressed);

    QTest::keyClick(fixture.list, Qt::Key_A);
    QTest::keyClick(fixture.list, Qt::Key_Down);
    QTest::keyClick(fixture.list, Qt::Key_Delete);

    QCOMPARE(keys.count(), 3);
    QCOMPARE(keys.at(0).first().toInt(), int(Qt::Key_A));
    QCOMPARE(keys.at(1).first().toInt(), int(Qt::Key_Down));
    QCOMPARE(keys.at(2).first().toInt(), int(Qt::Key_Delete));
}

void TestListView::focusNotifications()
{
    ListWindow fixture;
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    fixture.edit->setFocus();
    QSignalSpy gained(fixture.list, &ListView::focusGained);
    QSignalSpy lost(fixture.list, &ListView::focusLost);

    QTest::keyClick(fixture.edit, Qt::Key_Tab);
    QCOMPARE(gained.count(), 1);
    // Gaining the focus focuses no row by itself.
    QCOMPARE(fixture.list->itemState(0), 0);
    QCOMPARE(fixture.stateChanges.count(), 0);

    QTest::mouseClick(fixture.button, Qt::LeftButton);
    QCOMPARE(lost.count(), 1);
    // The signal carries the widget that receives the focus, here the clicked button.
    QCOMPARE(lost.first().first().value<QWidget*>(), fixture.button);

    clickRow(fixture.list, 0);
    QCOMPARE(gained.count(), 2);
    // Tab leaves the list for the next control instead of moving between its cells.
    QTest::keyClick(fixture.list, Qt::Key_Tab);
    QCOMPARE(lost.count(), 2);
    QCOMPARE(lost.last().first().value<QWidget*>(), fixture.button);

    // clearFocus() gives the focus to no other widget, so the signal carries a null pointer.
    fixture.list->setFocus();
    fixture.list->clearFocus();
    QCOMPARE(lost.count(), 3);
    QCOMPARE(lost.last().first().value<QWidget*>(), nullptr);
}

void TestListView::cutTextShowsWholeAsTooltip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tooltip");
    // Column 1 is 52 pixels wide: the long name is cut there, while the single letter fits.
    QTest::newRow("long name") << QStringLiteral("Տեր-Մինասյան-Մելիքշահնազարյան") << true;
    QTest::newRow("name that fits") << QStringLiteral("Ա") << false;
}

// The tooltip comes as the user's resting pointer brings it: a tooltip event on the cell.
void TestListView::cutTextShowsWholeAsTooltip()
{
    QFETCH(QString, text);
    QFETCH(bool, tooltip);
    ListWindow fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    fixture.list->setItemText(2, 1, text);
    const QPoint cell = fixture.list->visualRect(fixture.list->model()->index(2, 1)).center();
    // The event takes the place twice, in the viewport's coordinates, which find the cell, and in
    // global ones, where a tooltip is placed.
    QHelpEvent event(QEvent::ToolTip, cell, fixture.list->viewport()->mapToGlobal(cell));
    QApplication::sendEvent(fixture.list->viewport(), &event);
    QCOMPARE(QToolTip::isVisible(), tooltip);
    QCOMPARE(QToolTip::text(), tooltip ? text : QString());
    QToolTip::hideText();
}

QTEST_MAIN(TestListView)
#include "tst_listview.moc"
