// Creating a database file from an SQL script, as the template generator does.

#include "db/databaseerror.h"
#include "db/databasescript.h"
#include "support/sqlitefile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Hands SQL text to CreateDatabase and judges both the outcome and what is left in the folder.
// Success must leave one complete database file and nothing beside it; failure must throw a
// DatabaseError with a telling text and leave the folder as it was.
class DatabaseScriptTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void createsDatabaseFromScript_data();
    void createsDatabaseFromScript();
    void failingScriptLeavesNoFile_data();
    void failingScriptLeavesNoFile();
    void refusesExistingFile();
    void reportsUncreatableFile_data();
    void reportsUncreatableFile();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

void DatabaseScriptTest::init()
{
    // Replacing the pointer deletes the previous folder with its files, so the folder listings
    // compared below start from nothing.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void DatabaseScriptTest::createsDatabaseFromScript_data()
{
    QTest::addColumn<QString>("script");

    const QString table = QStringLiteral("CREATE TABLE Places (Name TEXT NOT NULL);\n");
    const QString rows = QStringLiteral("INSERT INTO Places VALUES ('Երևան');\n"
                                        "-- a comment between statements\n"
                                        "INSERT INTO Places VALUES ('Գյումրի');\n");
    QTest::newRow("plain") << table + rows;
    // SQLite refuses BEGIN inside an open transaction, so this row fails if scripts are run within
    // a transaction of the caller's.
    QTest::newRow("own transaction") << QStringLiteral("BEGIN;\n") + table + rows + QStringLiteral("COMMIT;\n");
    // The school file packs the database file alone, so no write-ahead log may be left over.
    QTest::newRow("switches to WAL") << QStringLiteral("PRAGMA journal_mode = WAL;\n") + table + rows;
}

void DatabaseScriptTest::createsDatabaseFromScript()
{
    QFETCH(QString, script);
    const QString path = m_folder->filePath(QStringLiteral("temp.mdb"));

    CreateDatabase(path, script);

    // WAL mode is recorded in the database file itself and outlasts the connection, so the third
    // row passes only if the file has been switched back.
    QVERIFY(usesRollbackJournal(path));
    // Listed before the file is opened again, since a new connection could add or remove side
    // files of its own.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList {"temp.mdb"});
    SqliteFile db(path);
    const auto result = db.query(QStringLiteral("SELECT Name FROM Places ORDER BY rowid"));
    QVERIFY2(result, qPrintable(db.error()));
    // rowid order is the order of insertion; the second place shows that the script went on past
    // the comment.
    QCOMPARE(result->rows, (QList<QVariantList> {{"Երևան"}, {"Գյումրի"}}));
}

void DatabaseScriptTest::failingScriptLeavesNoFile_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expectedText");

    // In this row and the next two, good statements run before the bad one, so there is already
    // work to throw away when the error comes.
    QTest::newRow("syntax error") << "CREATE TABLE t (x);\nCREATX TABLE u (y);"
                                  << "near \"CREATX\": syntax error";
    QTest::newRow("constraint") << "CREATE TABLE t (x NOT NULL);\nINSERT INTO t VALUES (NULL);"
                                << "NOT NULL constraint failed: t.x";
    // SQLite does not enforce foreign keys by default, so the script turns them on itself; 7 then
    // has no row to refer to.
    QTest::newRow("foreign key") << "PRAGMA foreign_keys = ON;\n"
                                    "CREATE TABLE p (id INTEGER PRIMARY KEY);\n"
                                    "CREATE TABLE c (p INTEGER REFERENCES p (id));\n"
                                    "INSERT INTO c VALUES (7);"
                                 << "FOREIGN KEY constraint failed";
    // Closing the database would silently roll all of it back.
    QTest::newRow("transaction left open") << "BEGIN;\nCREATE TABLE t (x);"
                                           << "transaction open";
}

void DatabaseScriptTest::failingScriptLeavesNoFile()
{
    QFETCH(QString, script);
    QFETCH(QString, expectedText);
    const QString path = m_folder->filePath(QStringLiteral("temp.mdb"));

    try {
        CreateDatabase(path, script);
        QFAIL("the script ran without an error");
    } catch (const DatabaseError& e) {
        // The expected text need only be a part of the description, which may say more around it.
        QVERIFY2(e.description().contains(expectedText), qPrintable(e.description()));
    }
    // The listing must be wholly empty, so a leftover journal would fail it as well as the
    // database file.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList {});
}

void DatabaseScriptTest::refusesExistingFile()
{
    const QString path = m_folder->filePath(QStringLiteral("temp.mdb"));
    QFile existing(path);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("not replaced");
    // Closing flushes the bytes to disk before CreateDatabase meets the file.
    existing.close();

    QVERIFY_THROWS_EXCEPTION(DatabaseError, CreateDatabase(path, QStringLiteral("CREATE TABLE t (x);")));

    // The refusal alone is not enough: the old content must still be there, so the file is read
    // again.
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("not replaced"));
}

void DatabaseScriptTest::reportsUncreatableFile_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("missing folder") << "missing/temp.mdb";
    QTest::newRow("below a regular file") << "plain/temp.mdb";
}

void DatabaseScriptTest::reportsUncreatableFile()
{
    QFETCH(QString, relativePath);
    // Written for both rows, though only the second has it as a parent; so the final listing is
    // the same for both.
    QFile plain(m_folder->filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString path = m_folder->filePath(relativePath);

    try {
        CreateDatabase(path, QStringLiteral("CREATE TABLE t (x);"));
        QFAIL("an uncreatable file was reported as created");
    } catch (const DatabaseError& e) {
        // The description has to name the full path, not just the relative part from the table.
        QVERIFY2(e.description().contains(path), qPrintable(e.description()));
    }
    // AllEntries takes in folders too, so a "missing" folder created on the way would show up.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {"plain"});
}

QTEST_GUILESS_MAIN(DatabaseScriptTest)
#include "tst_databasescript.moc"
