/*
 * Gives inTransaction work that either ends or throws, then reads the database afresh to see which
 * changes stayed. The work has to go through the recordset and connection string that were handed
 * to inTransaction, since a transaction covers only the connection it was begun on. The SQL texts
 * for begin, commit and rollback are checked apart from that.
 */
#include "db/databaseerror.h"
#include "db/transaction.h"
#include "schooldatabase.h"

#include <QTest>

// All of a transaction's changes or none, and the first failure is the one that reaches the user.
class TestTransaction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statements_data();
    void statements();
    void changesKeptWhenWorkEnds();
    void failureUndoesEveryChange_data();
    void failureUndoesEveryChange();
};

void TestTransaction::statements_data()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");

    QTest::newRow("begin") << beginTransactionSql() << "BEGIN";
    QTest::newRow("commit") << commitTransactionSql() << "COMMIT";
    QTest::newRow("rollback") << rollbackTransactionSql() << "ROLLBACK";
}

void TestTransaction::statements()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

void TestTransaction::changesKeptWhenWorkEnds()
{
    SchoolDatabase db;
    QVERIFY(db.create());
    Recordset recordset;
    inTransaction(recordset, db.connection(), [&] {
        recordset.Open(QStringLiteral("DELETE FROM Students WHERE Class_ID = 7"), db.connection());
        recordset.Open(QStringLiteral("UPDATE Students SET Name = 'Գոռիկ' WHERE Student_ID = 8"), db.connection());
    });
    // Columns of a row are joined with "|". Only student 8 is outside class 7, so this one entry
    // shows both the deletion and the new name.
    QCOMPARE(db.rows(QStringLiteral("SELECT Student_ID, Name FROM Students")), QStringList {"8|Գոռիկ"});
}

void TestTransaction::failureUndoesEveryChange_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("studentsLeft");

    // The deletion before the refused statement is undone, so all four students are back.
    QTest::newRow("engine refuses a statement") << "INSERT INTO NoSuchTable VALUES (1)"
                                                << "no such table: NoSuchTable" << QStringList {"5", "6", "7", "8"};
    // The work ends the transaction itself, so the rollback fails too; its failure is not the one shown.
    QTest::newRow("rollback fails as well") << "COMMIT; SELECT * FROM NoSuchTable"
                                            << "no such table: NoSuchTable" << QStringList {"8"};
}

void TestTransaction::failureUndoesEveryChange()
{
    QFETCH(QString, failing);
    QFETCH(QString, reason);
    QFETCH(QStringList, studentsLeft);
    SchoolDatabase db;
    QVERIFY(db.create());
    Recordset recordset;
    // Stays empty if nothing is thrown, and the check of the reason then fails.
    QString thrown;
    try {
        inTransaction(recordset, db.connection(), [&] {
            // This succeeds first, so that there is a change to undo: it removes students 5, 6 and
            // 7.
            recordset.Open(QStringLiteral("DELETE FROM Students WHERE Class_ID = 7"), db.connection());
            // Statements run one by one. In the second row COMMIT makes the deletion final, the
            // SELECT then fails, and ROLLBACK finds no transaction to end; student 8 alone
            // remains, and the SELECT's error must be the one reported.
            for (const QString& statement : failing.split(QStringLiteral("; ")))
                recordset.Open(statement, db.connection());
        });
    } catch (const DatabaseError& error) {
        thrown = error.description();
    }
    QVERIFY2(thrown.contains(reason), qPrintable(thrown));
    QCOMPARE(db.rows(QStringLiteral("SELECT Student_ID FROM Students ORDER BY Student_ID")), studentsLeft);
    // A later transaction on the same connection starts cleanly.
    inTransaction(recordset, db.connection(), [] {});
}

QTEST_GUILESS_MAIN(TestTransaction)
#include "tst_transaction.moc"
