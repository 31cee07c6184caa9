/*
 * Runs forEachRow on a fresh SchoolDatabase and watches it from three sides: what the callback
 * receives, the count returned, and whether the recordset is open afterwards. One test takes its
 * queries from a table; the other throws from inside the callback.
 */
#include "db/conversion.h"
#include "db/databaseerror.h"
#include "db/rowloop.h"
#include "schooldatabase.h"

#include <QTest>

// Every row of a result handed on in order, and the recordset closed afterwards, also when
// reading a row fails.
class TestRowLoop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsInOrder_data();
    void rowsInOrder();
    void failedReadClosesTheRecordset();
};

void TestRowLoop::rowsInOrder_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("all") << "SELECT Name FROM Students ORDER BY Student_ID" << QVariantList()
                         << QStringList {"Արամ", "Լիլիթ", "Անի", "Գոռ"};
    // The value list fills the "?" in the statement. Ordering by Name puts Անի before Լիլիթ, the
    // reverse of their order by Student_ID above.
    QTest::newRow("bound value") << "SELECT Name FROM Students WHERE LastName = ? ORDER BY Name"
                                 << QVariantList {QStringLiteral("Աբրահամյան")} << QStringList {"Անի", "Լիլիթ"};
    // No student is in class 8, so the callback must not run and the count must be 0.
    QTest::newRow("none") << "SELECT Name FROM Students WHERE Class_ID = 8" << QVariantList() << QStringList();
}

void TestRowLoop::rowsInOrder()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, names);
    SchoolDatabase db;
    QVERIFY(db.create());
    Recordset recordset;
    QStringList read;
    // The bound values come last, after the callback; the failing test below leaves them out.
    const qsizetype count = forEachRow(
        recordset, sql, db.connection(),
        [&read](const Recordset& row) { read << VariantToText(row.Field(QStringLiteral("Name"))); }, values);
    QCOMPARE(read, names);
    QCOMPARE(count, names.size());
    QVERIFY(!recordset.IsOpen());
}

void TestRowLoop::failedReadClosesTheRecordset()
{
    SchoolDatabase db;
    QVERIFY(db.create());
    Recordset recordset;
    int rowsRead = 0;
    try {
        forEachRow(recordset, QStringLiteral("SELECT Name FROM Students"), db.connection(),
                   [&rowsRead](const Recordset& row) {
                       // Counted before the read that throws, so the failing row is included.
                       ++rowsRead;
                       row.Field(QStringLiteral("NoSuchColumn"));
                   });
        QFAIL("a column that is not there was read");
    } catch (const DatabaseError&) {
    }
    // The query has four rows, but the first error ends the loop and reaches the caller. A count
    // of 4 would mean that errors were swallowed row by row.
    QCOMPARE(rowsRead, 1);
    QVERIFY(!recordset.IsOpen());
}

QTEST_GUILESS_MAIN(TestRowLoop)
#include "tst_rowloop.moc"
