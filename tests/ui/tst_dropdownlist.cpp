/*
 * Checks a drop-down list that reports the row each added text lands on, keeps a number with its
 * entry and limits how many rows drop down. Methods ending in _data fill a table, and Qt Test runs
 * the method of the same name once for each row of it. The tests of keys and of the popup show a
 * window first, because focus and row geometry depend on widgets that are on screen.
 */
#include "ui/dropdownlist.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>

class TestDropDownList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addingReportsThePosition_data();
    void addingReportsThePosition();
    void itemDataFollowsItsText();
    void onlyTheUserRaisesActivated();
    void droppedRows_data();
    void droppedRows();
};

void TestDropDownList::addingReportsThePosition_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("unsorted keeps the order of adding")
        << false << QStringList({"Վանաձոր", "Աբովյան", "Գյումրի"}) << QList<int>({0, 1, 2})
        << QStringList({"Վանաձոր", "Աբովյան", "Գյումրի"});
    // Letter case does not count: small "ա" comes before capital "Բ", unlike in code order.
    QTest::newRow("Armenian, case-insensitive")
        << true << QStringList({"Վանաձոր", "Աբովյան", "Գյումրի", "աշտարակ", "Բյուրեղավան"})
        << QList<int>({0, 0, 1, 1, 2}) << QStringList({"Աբովյան", "աշտարակ", "Բյուրեղավան", "Գյումրի", "Վանաձոր"});
    // Each position is the row at the moment of adding: "10" goes to 0, "02" before it to 0, "31"
    // last to 2, "01" to 0, "20" before "31" to 3 and "03" after "02" to 2.
    QTest::newRow("days with leading zeros")
        << true << QStringList({"10", "02", "31", "01", "20", "03"}) << QList<int>({0, 0, 2, 0, 3, 2})
        << QStringList({"01", "02", "03", "10", "20", "31"});
    QTest::newRow("digits compare as text, not as numbers")
        << true << QStringList({"9", "10", "2"}) << QList<int>({0, 0, 1}) << QStringList({"10", "2", "9"});
    // "Ա" equals the "ա" already at row 0 and so lands behind it at 1; inserting before equals
    // would report 0 and swap the two.
    QTest::newRow("equal texts keep the order of adding")
        << true << QStringList({"Բ", "ա", "Ա"}) << QList<int>({0, 0, 1}) << QStringList({"ա", "Ա", "Բ"});
}

void TestDropDownList::addingReportsThePosition()
{
    QFETCH(bool, sorted);
    QFETCH(QStringList, added);

    DropDownList list(sorted);
    QList<int> positions;
    for (const QString& text : added)
        positions += list.addEntry(text);
    QStringList order;
    for (int index = 0; index < list.count(); ++index)
        order += list.itemText(index);

    // Later entries push earlier ones down, so the reported positions alone do not prove the final
    // order; both are compared.
    QTEST(positions, "positions");
    QTEST(order, "order");
    // Adding chooses nothing.
    QCOMPARE(list.currentIndex(), -1);
}

void TestDropDownList::itemDataFollowsItsText()
{
    DropDownList list(true);
    list.addEntry(QStringLiteral("Երևան"), 10);
    list.addEntry(QStringLiteral("Արագածոտն"), 2);
    list.addEntry(QStringLiteral("Գեղարքունիք"), 4);

    // Added as 10, 2, 4 and read back as 2, 4, 10, the numbers have moved with their sorted texts.
    QCOMPARE(list.entryData(0), 2);
    QCOMPARE(list.entryData(1), 4);
    QCOMPARE(list.entryData(2), 10);

    list.setEntryData(1, 44);
    QCOMPARE(list.entryData(1), 44);
    QCOMPARE(list.itemText(1), QStringLiteral("Գեղարքունիք"));
}

void TestDropDownList::onlyTheUserRaisesActivated()
{
    QWidget window;
    auto* const list = new DropDownList(false, &window);
    for (const char* const text : {"", "Արարատ", "Արմավիր", "Լոռի"})
        list->addEntry(QString::fromUtf8(text));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // QComboBox emits activated for a user's choice, even of the same row, while
    // currentIndexChanged would also answer the calls below.
    QSignalSpy activated(list, &QComboBox::activated);

    list->setCurrentIndex(2);
    list->setCurrentIndex(-1);
    list->setCurrentIndex(1);
    QCOMPARE(activated.count(), 0);

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().first().toInt(), 2);
    QCOMPARE(list->currentIndex(), 2);
}

void TestDropDownList::droppedRows_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("templateRows"); // the template's dropped height, in rows
    QTest::addColumn<int>("shownRows");
    // With enough items the list shows the larger of 15 and the template's rows; with fewer, all
    // of them.
    QTest::newRow("a day list one row high") << 31 << 1 << 15;
    QTest::newRow("a few items") << 3 << 1 << 3;
    QTest::newRow("a template taller than 15 rows") << 31 << 20 << 20;
}

void TestDropDownList::droppedRows()
{
    QFETCH(int, items);
    QFETCH(int, templateRows);
    QFETCH(int, shownRows);
    QWidget window;
    window.resize(300, 900);
    auto* const list = new DropDownList(false, &window);
    for (int item = 1; item <= items; ++item)
        list->addEntry(QString::number(item));
    // Measured in the view, so that the height set below is a whole number of rows in whatever
    // font is in use.
    const int rowHeight = list->view()->sizeHintForRow(0);
    list->setDroppedHeight(templateRows * rowHeight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    list->showPopup();
    const QAbstractItemView* const view = list->view();
    int fullyShown = 0;
    for (int row = 0; row < items; ++row) {
        const QRect shown = view->visualRect(view->model()->index(row, 0));
        // QRect::bottom() is the last pixel inside the row, so a row ending exactly at the
        // viewport's edge still counts, and a row cut at either end does not.
        if (shown.top() >= 0 && shown.bottom() < view->viewport()->height())
            ++fullyShown;
    }
    // Hidden before the comparison, because a failing QCOMPARE returns at once and would leave the
    // popup open.
    list->hidePopup();

    QCOMPARE(fullyShown, shownRows);
}

QTEST_MAIN(TestDropDownList)
#include "tst_dropdownlist.moc"
