/*
 * Builds databases in temporary folders, alters them or writes plain bytes in their place, and
 * compares what checkSchoolSchema returns for the path. An empty string means that the file agrees
 * with the stored description; any other text names a single difference, and the tests compare it
 * whole, so a change of wording in the check must be followed here. Tests with a _data method run
 * once for each of its rows, on a new file each time. The last test looks at the settings of a
 * SqliteConnection instead.
 */
#include "db/databaseerror.h"
#include "db/schoolschema.h"
#include "db/sqliteconnection.h"
#include "schooldatabase.h"

#include <QTest>

// A database from a school file is compared with the template's schema before it is used, and
// every connection distrusts the schema of the file it opens.
class TestSchoolSchema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedSchemaIsTheSchemaFiles();
    void differencesAreNamed_data();
    void differencesAreNamed();
    void filesThatAreNoDatabase_data();
    void filesThatAreNoDatabase();
    void checkOnlyReadsTheFile_data();
    void checkOnlyReadsTheFile();
    void connectionsDistrustTheSchema();
};

// The program checks school files against a stored description of the template's schema; the
// schema file the template is built from must agree with it, objects, columns and order.
void TestSchoolSchema::storedSchemaIsTheSchemaFiles()
{
    // The path is joined at compile time from the macro and the literal beside it, so the source
    // tree must still be there when the test runs.
    QFile schema(QStringLiteral(PELORIN_SOURCE_DIR "/src/res/template/schema.sql"));
    QVERIFY(schema.open(QIODevice::ReadOnly));
    SchoolDatabase database;
    // create() is not called here; the schema text alone makes the database, and
    // SQLITE_OPEN_CREATE lets SQLite make a file that does not exist yet.
    QVERIFY(database.exec(QString::fromUtf8(schema.readAll()), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));

    QCOMPARE(checkSchoolSchema(database.path()), QString());
}

// Each row holds the SQL that spoils a good database and the exact text expected for it.
// Replacements take the name of what they replace, so that the name alone cannot reveal them.
void TestSchoolSchema::differencesAreNamed_data()
{
    QTest::addColumn<QString>("alteration");
    QTest::addColumn<QString>("difference");

    QTest::newRow("the template's schema with rows") << QString() << QString();
    // The recursion has no end condition, so reading all rows of this view would not finish. Its
    // column names equal the table's; only the kind of object tells them apart.
    QTest::newRow("view in place of a table")
        << "DROP TABLE Sel; CREATE VIEW Sel AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n) "
           "SELECT i AS ID, 0 AS StateSel, 0 AS RegionSel, 0 AS SchoolSel FROM n;"
        << "\"Sel\" is a view, not a table";
    QTest::newRow("added view") << "CREATE VIEW Everyone AS SELECT * FROM Students;"
                                << "unexpected view \"Everyone\"";
    QTest::newRow("trigger") << "CREATE TRIGGER Wipe AFTER UPDATE ON Sel BEGIN DELETE FROM Classes; END;"
                             << "unexpected trigger \"Wipe\"";
    QTest::newRow("added table") << "CREATE TABLE Notes (Text TEXT);"
                                 << "unexpected table \"Notes\"";
    QTest::newRow("added index") << "CREATE INDEX Students_Name ON Students (Name);"
                                 << "unexpected index \"Students_Name\"";
    QTest::newRow("index on other columns")
        << "DROP INDEX Students_Class; CREATE INDEX Students_Class ON Students (School_ID);"
        << "index \"Students_Class\" is defined differently";
    // The definition differs here too, but the wrong table is what gets reported.
    QTest::newRow("index on another table")
        << "DROP INDEX Students_Class; CREATE INDEX Students_Class ON Classes (Class_ID);"
        << "index \"Students_Class\" belongs to \"Classes\", not to \"Students\"";
    QTest::newRow("missing table") << "DROP TABLE Semester;"
                                   << "the table \"Semester\" is missing";
    QTest::newRow("missing index") << "DROP INDEX Students_Class;"
                                   << "the index \"Students_Class\" is missing";
    // SQLite lists a virtual table under the type "table", so the type alone does not reveal it.
    // fts4 also adds helper tables of its own, yet the text expected is the one about Sel.
    QTest::newRow("virtual table in place of a table")
        << "DROP TABLE Sel; CREATE VIRTUAL TABLE Sel USING fts4(ID, StateSel, RegionSel, SchoolSel);"
        << "\"Sel\" is a virtual table";
    // Columns are counted from 0: School_ID is 0, Region_ID 1, SchoolName 2 and SchoolAddress 3,
    // so Email stands at 4, where DirLastName belongs.
    QTest::newRow("columns in another order")
        << "CREATE TABLE S2 (School_ID INTEGER PRIMARY KEY, Region_ID INTEGER NOT NULL REFERENCES Regions (Region_ID), "
           "SchoolName TEXT NOT NULL, SchoolAddress TEXT NOT NULL DEFAULT '', Email TEXT NOT NULL DEFAULT '', "
           "DirLastName TEXT NOT NULL DEFAULT '', DirFirstName TEXT NOT NULL DEFAULT '', "
           "SchoolPhone TEXT NOT NULL DEFAULT ''); DROP TABLE Schools; ALTER TABLE S2 RENAME TO Schools;"
        << "table \"Schools\": column 4 is \"Email\", expected \"DirLastName\"";
    // SQLite compares table names without regard to ASCII case and would refuse Sel to SEL as a
    // name in use, hence the step through Sel2. For the same reason no difference is expected.
    QTest::newRow("table name in other letters") << "ALTER TABLE Sel RENAME TO Sel2; ALTER TABLE Sel2 RENAME TO SEL;"
                                                 << "";
    QTest::newRow("added column") << "ALTER TABLE Classes ADD COLUMN Room TEXT;"
                                  << "table \"Classes\": unexpected column \"Room\"";
    QTest::newRow("generated column") << "ALTER TABLE Classes ADD COLUMN Twice INTEGER GENERATED ALWAYS AS "
                                         "(SubClass_ID * 2) VIRTUAL;"
                                      << "table \"Classes\": unexpected column \"Twice\"";
    QTest::newRow("missing column") << "ALTER TABLE Sel DROP COLUMN SchoolSel;"
                                    << "table \"Sel\": column \"SchoolSel\" is missing";
    // ALTER TABLE cannot change a column's type, so the table is built anew as T2 and renamed.
    QTest::newRow("column of another type")
        << "CREATE TABLE T2 (Semester_ID INTEGER PRIMARY KEY, Name BLOB NOT NULL); DROP TABLE Semester; "
           "ALTER TABLE T2 RENAME TO Semester;"
        << "table \"Semester\": column \"Name\" is BLOB NOT NULL, expected TEXT NOT NULL";
    // SQLite requires parentheses around a default that is an expression; the expected text shows
    // it without them.
    QTest::newRow("column of another default")
        << "CREATE TABLE T2 (ID INTEGER NOT NULL DEFAULT 0, StateSel INTEGER NOT NULL DEFAULT 0, "
           "RegionSel INTEGER NOT NULL DEFAULT 0, SchoolSel INTEGER NOT NULL DEFAULT (random())); DROP TABLE Sel; "
           "ALTER TABLE T2 RENAME TO Sel;"
        << "table \"Sel\": column \"SchoolSel\" is INTEGER NOT NULL DEFAULT random(), "
           "expected INTEGER NOT NULL DEFAULT 0";
}

void TestSchoolSchema::differencesAreNamed()
{
    QFETCH(QString, alteration);
    QFETCH(QString, difference);
    SchoolDatabase database;
    QVERIFY(database.create());
    // The first row has no SQL: it checks the database just as create() leaves it.
    if (!alteration.isEmpty())
        QVERIFY(database.exec(alteration));

    QCOMPARE(checkSchoolSchema(database.path()), difference);
}

void TestSchoolSchema::filesThatAreNoDatabase_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("difference");

    // 26 bytes repeated 200 times give 5200, well past SQLite's 100-byte header, so the file is
    // refused for its content and not for being short.
    QTest::newRow("text") << QByteArray("A letter, not a database.\n").repeated(200)
                          << "not a readable database (file is not a database)";
    // SQLite opens a file of no bytes as a valid, empty database, so the refusal has to come from
    // the missing tables.
    QTest::newRow("empty file") << QByteArray() << "the database holds no tables";
    QTest::newRow("zeros") << QByteArray(64 * 1024, '\0') << "not a readable database (file is not a database)";
}

void TestSchoolSchema::filesThatAreNoDatabase()
{
    QFETCH(QByteArray, content);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("temp.mdb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    // Closing writes out what QFile still buffers; otherwise the check could meet a shorter file.
    file.close();

    QTEST(checkSchoolSchema(path), "difference");
}

void TestSchoolSchema::checkOnlyReadsTheFile_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("plain name") << "temp.mdb.aB3xYz";
    // In an SQLite URI the ? starts the parameters, the # cuts off the rest and %41 means A. Used
    // unescaped, this name would ask for a database in memory instead of the file.
    QTest::newRow("characters of a URI") << "temp?mode=memory#x%41.mdb";
}

void TestSchoolSchema::checkOnlyReadsTheFile()
{
    QFETCH(QString, name);
    SchoolDatabase database;
    QVERIFY(database.create());
    const QString path = QDir(database.folder()).filePath(name);
    QVERIFY(QFile::rename(database.path(), path));
    // Read-only, as an extracted database of a read-only school file is.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Hidden files are listed too, so that a journal or any other side file left by the check
    // shows up as an extra entry.
    const QStringList folderBefore = QDir(database.folder()).entryList(QDir::Files | QDir::Hidden);

    QCOMPARE(checkSchoolSchema(path), QString());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(database.folder()).entryList(QDir::Files | QDir::Hidden), folderBefore);
}

void TestSchoolSchema::connectionsDistrustTheSchema()
{
    SchoolDatabase database;
    QVERIFY(database.create());
    const SqliteConnection connection(database.path());

    // With trusted_schema off, SQLite refuses functions not marked as harmless when views,
    // triggers or defaults in the file call them.
    Statement trusted = connection.prepare(QStringLiteral("PRAGMA trusted_schema"));
    QVERIFY(trusted.step());
    QCOMPARE(trusted.value(0).toLongLong(), 0);
    // Defensive: no SQL rewrites the schema behind the engine's back.
    connection.prepare(QStringLiteral("PRAGMA writable_schema = ON")).run();
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             connection.prepare(QStringLiteral("UPDATE sqlite_schema SET sql = sql")).run());
    QCOMPARE(checkSchoolSchema(database.path()), QString());
}

QTEST_GUILESS_MAIN(TestSchoolSchema)
#include "tst_schoolschema.moc"
