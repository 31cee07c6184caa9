/*
 * Uses the same SQL text several times on one connection and checks that nothing of an earlier use
 * shows: bound values, a row position, a lock or an old set of columns. A use ends when its
 * Statement goes out of scope, which is why the tests have inner blocks and loop bodies. Each test
 * gets its own database from init().
 */
#include "db/recordset.h"
#include "db/sqliteconnection.h"
#include "schooldatabase.h"

#include <QTest>

// Statements with parameters are kept for their next use: a kept statement must behave as a
// freshly prepared one, whatever the use before it left behind.
class TestStatementCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void valuesOfTheLastUseAreForgotten();
    void statementLeftInItsRowsHoldsNoLock();
    void sameTextTwiceAtOnce();
    void changedTableGivesItsColumnsNow();

private:
    // One test object serves the whole run, so the optional lets init() and cleanup() build and
    // remove a database around each test.
    std::optional<SchoolDatabase> m_db;
};

void TestStatementCache::init()
{
    m_db.emplace();
    QVERIFY(m_db->create());
}

void TestStatementCache::cleanup()
{
    m_db.reset();
}

void TestStatementCache::valuesOfTheLastUseAreForgotten()
{
    const SqliteConnection connection(m_db->path());
    const QString sql = QStringLiteral("SELECT ?1 IS NULL");
    {
        Statement statement = connection.prepare(sql);
        statement.bind(1, 5);
        QVERIFY(statement.step());
        QCOMPARE(statement.value(0), QVariant(qlonglong(0)));
    }
    // Nothing is bound this time, and SQLite reads an unbound parameter as NULL, so the result is
    // 1. Resetting a statement keeps its bindings; had the 5 survived, the result would be 0
    // again.
    Statement again = connection.prepare(sql);
    QVERIFY(again.step());
    QCOMPARE(again.value(0), QVariant(qlonglong(1)));
}

// Another connection commits while the first has put back a statement after one of its rows.
void TestStatementCache::statementLeftInItsRowsHoldsNoLock()
{
    const SqliteConnection connection(m_db->path());
    {
        Statement statement = connection.prepare(QStringLiteral("SELECT Student_ID FROM Students WHERE Class_ID = ?"));
        statement.bind(1, 7);
        // Only one step is taken, so the statement is given back before it has reached its end.
        // Until a statement is reset, SQLite keeps its read lock.
        QVERIFY(statement.step());
    }
    SqliteFile other(m_db->path());
    QVERIFY(other.isOpen());
    // With a timeout of 0 a lock still held makes the UPDATE fail at once instead of waiting for
    // it to clear.
    QVERIFY2(other.execute(QStringLiteral("PRAGMA busy_timeout = 0; UPDATE Students SET Day = 2 WHERE Student_ID = 5")),
             qPrintable(other.error()));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT Day FROM Students WHERE Student_ID = 5")), QStringList {"2"});
}

void TestStatementCache::sameTextTwiceAtOnce()
{
    const SqliteConnection connection(m_db->path());
    const QString sql = QStringLiteral("SELECT LastName FROM Students WHERE Student_ID = ?");
    // In the second round both statements of the first have been given back and can be taken
    // again. If the two shared one, binding 8 would overwrite the 5 and the first name would be
    // wrong.
    for (int round = 0; round < 2; ++round) {
        Statement first = connection.prepare(sql);
        Statement second = connection.prepare(sql);
        first.bind(1, 5);
        second.bind(1, 8);
        QVERIFY(first.step());
        QVERIFY(second.step());
        QCOMPARE(first.value(0).toString(), QStringLiteral("Պետրոսյան"));
        QCOMPARE(second.value(0).toString(), QStringLiteral("Վարդանյան"));
    }
}

// A column added between two opens of the same text, through the recordset's own connection
// and through another one.
void TestStatementCache::changedTableGivesItsColumnsNow()
{
    Recordset recordset;
    // The parameter matters: statements that have one are those kept for reuse.
    const QString sql = QStringLiteral("SELECT * FROM Sel WHERE StateSel = ?");
    recordset.Open(sql, m_db->connection(), QVariantList {0});
    QCOMPARE(recordset.RecordCount(), 1);
    recordset.Open(QStringLiteral("ALTER TABLE Sel ADD COLUMN Added1 TEXT DEFAULT 'one'"), m_db->connection());
    recordset.Open(sql, m_db->connection(), QVariantList {0});
    QCOMPARE(recordset.Field(QStringLiteral("Added1")).toString(), QStringLiteral("one"));
    // This change comes from outside, so the recordset's connection can learn of it only from the
    // file.
    QVERIFY(m_db->exec(QStringLiteral("ALTER TABLE Sel ADD COLUMN Added2 TEXT DEFAULT 'two'")));
    recordset.Open(sql, m_db->connection(), QVariantList {0});
    QCOMPARE(recordset.Field(QStringLiteral("Added2")).toString(), QStringLiteral("two"));
    QCOMPARE(recordset.Field(QStringLiteral("Added1")).toString(), QStringLiteral("one"));
}

QTEST_GUILESS_MAIN(TestStatementCache)
#include "tst_statementcache.moc"
