/*
 * Drives a Recordset through its normal use and its failures on a real database in a temporary
 * folder. Before each test, and before each row of a table, init() builds a new SchoolDatabase and
 * an unopened Recordset; cleanup() destroys them again. These two members are all that the tests
 * share, so a test may delete rows or drop the recordset freely. Failures are expected as
 * DatabaseError, checked by its description where the wording matters, and in most of these tests
 * the state afterwards is checked too.
 */
#include "db/conversion.h"
#include "db/databaseerror.h"
#include "db/recordset.h"
#include "schooldatabase.h"

#include <QTest>
#include <functional>

using RecordsetAction = std::function<void(Recordset&)>;
// Lets a table column hold a call, which callsInTheWrongState_data stores and callsInTheWrongState
// fetches and runs.
Q_DECLARE_METATYPE(RecordsetAction)

// Reading through the recordset: the cursor, fields, types and the errors of each.
class TestRecordset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void cursorWalksTheRowsInOrder();
    void emptyResultHasNoFirstRow();
    void fieldsByNameInAnyCaseOrByPosition_data();
    void fieldsByNameInAnyCaseOrByPosition();
    void valuesTakeTheColumnsType_data();
    void valuesTakeTheColumnsType();
    void nullFieldHasNoText();
    void callsInTheWrongState_data();
    void callsInTheWrongState();
    void engineErrorsCarryTheEngineText_data();
    void engineErrorsCarryTheEngineText();
    void statementAfterTheFirstIsRefused();
    void actionStatementLeavesTheRecordsetClosed();
    void missingDatabaseIsAnErrorAndStaysMissing_data();
    void missingDatabaseIsAnErrorAndStaysMissing();
    void releasingLetsGoOfTheFile();
    void typedTextIsBoundNotSpliced();
    void eachParameterNeedsItsValue_data();
    void eachParameterNeedsItsValue();

private:
    // Declared before the recordset, so that if both are destroyed with the test object, the
    // recordset still goes first.
    std::optional<SchoolDatabase> m_db;
    // Optional, so that a test can destroy the recordset midway and look at what is left, as
    // releasingLetsGoOfTheFile does.
    std::optional<Recordset> m_recordset;

    // Passes no parameter values; tests of statements with placeholders call Open themselves.
    void open(const QString& sql) { m_recordset->Open(sql, m_db->connection()); }
};

void TestRecordset::init()
{
    m_db.emplace();
    // A failed QVERIFY returns from init, and Qt Test then skips the test itself, so the tests can
    // use both members without asking.
    QVERIFY(m_db->create());
    // Numbers of other types than the school file holds, to read them back.
    QVERIFY(m_db->exec(QStringLiteral("CREATE TABLE Measures (Value REAL, Amount DOUBLE, Note TEXT);"
                                      "INSERT INTO Measures VALUES (7.0, 2.5, NULL);")));
    m_recordset.emplace();
}

void TestRecordset::cleanup()
{
    // The recordset goes first because it can hold the database file open, and destroying m_db
    // removes the folder around that file. Resetting one that a test has already dropped does
    // nothing.
    m_recordset.reset();
    m_db.reset();
}

void TestRecordset::cursorWalksTheRowsInOrder()
{
    open(QStringLiteral("SELECT * FROM Regions ORDER BY RegionName DESC"));
    QVERIFY(m_recordset->IsOpen());
    QCOMPARE(m_recordset->RecordCount(), 4);
    QVERIFY(!m_recordset->IsEOF());
    QStringList names;
    // There is no MoveFirst before the loop: Open itself must put the cursor on the first row.
    for (; !m_recordset->IsEOF(); m_recordset->MoveNext())
        names.append(VariantToText(m_recordset->Field(QStringLiteral("RegionName"))));
    QCOMPARE(names, QStringList({"Կենտրոն", "Գյումրի", "Արաբկիր", "Ավան"}));
    // Stepping on from the end is an error and not a silent no-op.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, m_recordset->MoveNext());

    // The failed step does no lasting harm: MoveFirst returns to region 10, first in descending
    // order of name, and the count is still 4.
    m_recordset->MoveFirst();
    QCOMPARE(m_recordset->Field(QStringLiteral("Region_ID")), QVariant(qlonglong(10)));
    QCOMPARE(m_recordset->RecordCount(), 4);
    m_recordset->Close();
    QVERIFY(!m_recordset->IsOpen());
}

void TestRecordset::emptyResultHasNoFirstRow()
{
    // No region belongs to state 2. Such a result is open and at its end at the same time, with a
    // count of 0.
    open(QStringLiteral("SELECT * FROM Regions WHERE STATE_ID=2 Order by RegionName"));
    QVERIFY(m_recordset->IsOpen());
    QCOMPARE(m_recordset->RecordCount(), 0);
    QVERIFY(m_recordset->IsEOF());
    try {
        // Code that reads from the start must therefore check RecordCount or IsEOF before calling
        // MoveFirst.
        m_recordset->MoveFirst();
        QFAIL("MoveFirst succeeded on an empty result");
    } catch (const DatabaseError& error) {
        QVERIFY2(error.description().contains(QStringLiteral("Either BOF or EOF is True")),
                 qPrintable(error.description()));
    }
}

// Each row names one column twice, by a name in some letter case and by its position from 0, and
// both must give the same value.
void TestRecordset::fieldsByNameInAnyCaseOrByPosition_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("DirLastName") << "DirLastName" << 4 << QVariant(QStringLiteral("Պետրոսյան"));
    QTest::newRow("dirfirstname") << "dirfirstname" << 5 << QVariant(QStringLiteral("Արմեն"));
    QTest::newRow("EMAIL") << "EMAIL" << 6 << QVariant(QStringLiteral("school37@example.am"));
    QTest::newRow("schoolPhone") << "schoolPhone" << 7 << QVariant(QStringLiteral("010-123456"));
    QTest::newRow("SCHOOL_ID") << "SCHOOL_ID" << 0 << QVariant(qlonglong(37));
}

void TestRecordset::fieldsByNameInAnyCaseOrByPosition()
{
    QFETCH(QString, name);
    QFETCH(int, position);
    QFETCH(QVariant, expected);

    open(QStringLiteral("SELECT * FROM Schools Where School_ID=  37"));
    QCOMPARE(m_recordset->Field(name), expected);
    QCOMPARE(m_recordset->Field(position), expected);
}

void TestRecordset::valuesTakeTheColumnsType_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");

    const QString student = QStringLiteral("SELECT * FROM Students Where Student_ID=5");
    QTest::newRow("integer") << student << "Day" << QVariant(qlonglong(5));
    // Sex was inserted as the number 1 and Day as 5, yet Sex alone is expected as a bool: the type
    // follows the column and not the stored value.
    QTest::newRow("boolean true") << student << "Sex" << QVariant(true);
    QTest::newRow("boolean false") << "SELECT * FROM Students Where Student_ID=6"
                                   << "Sex" << QVariant(false);
    QTest::newRow("text") << student << "LastName" << QVariant(QStringLiteral("Պետրոսյան"));
    // A whole number in a REAL column stays a double; it is not turned into the integer 7.
    QTest::newRow("real") << "SELECT * FROM Measures"
                          << "Value" << QVariant(7.0);
    QTest::newRow("double") << "SELECT * FROM Measures"
                            << "Amount" << QVariant(2.5);
    QTest::newRow("null") << "SELECT * FROM Measures"
                          << "Note" << QVariant();
    // Class 13 refers to name 9, which does not exist. The LEFT JOIN keeps the class and leaves
    // ClassName Null.
    QTest::newRow("null from an outer join")
        << "SELECT Classes.*, NameOfClasses.ClassName FROM Classes LEFT JOIN NameOfClasses ON Classes.ClassName_ID = "
           "NameOfClasses.ClassName_ID WHERE Classes.Class_ID = 13"
        << "ClassName" << QVariant();
    // A computed column has no declared type to go by, so the type comes from the value, here an
    // integer count of the four students.
    QTest::newRow("computed") << "SELECT COUNT(*) AS Total FROM Students"
                              << "Total" << QVariant(qlonglong(4));
    // The result has two columns called Region_ID, and the join makes both 11 for school 39. A
    // name that occurs twice must give a value and not an error.
    QTest::newRow("first of two equal names") << "SELECT * FROM Regions INNER JOIN Schools ON Regions.Region_ID = "
                                                 "Schools.Region_ID WHERE Schools.School_ID = 39"
                                              << "Region_ID" << QVariant(qlonglong(11));
}

void TestRecordset::valuesTakeTheColumnsType()
{
    QFETCH(QString, sql);
    QFETCH(QString, name);
    QFETCH(QVariant, expected);

    open(sql);
    const QVariant value = m_recordset->Field(name);
    // The types are compared on their own because QVariant equality converts between numbers: an
    // integer 7 would pass as equal to the real 7.0.
    QCOMPARE(value.typeId(), expected.typeId());
    QCOMPARE(value, expected);
}

void TestRecordset::nullFieldHasNoText()
{
    open(QStringLiteral("SELECT * FROM Measures"));
    QCOMPARE(VariantToText(m_recordset->Field(QStringLiteral("Value"))), QStringLiteral("7"));
    try {
        // Reading the Null field succeeds; it is the conversion that throws, hence ConversionError
        // and not DatabaseError.
        VariantToText(m_recordset->Field(QStringLiteral("Note")));
        QFAIL("a Null column was read as text");
    } catch (const ConversionError& error) {
        QCOMPARE(error.description(), QStringLiteral("Type mismatch"));
    }
}

void TestRecordset::callsInTheWrongState_data()
{
    QTest::addColumn<bool>("openFirst");
    QTest::addColumn<RecordsetAction>("action");
    QTest::addColumn<QString>("description");

    // These are the beginnings of the three expected messages; the test accepts further text after
    // them.
    const QString closed = QStringLiteral("Operation is not allowed when the object is closed.");
    const QString noRecord = QStringLiteral("Either BOF or EOF is True");
    const QString noItem = QStringLiteral("Item cannot be found in the collection");
    // The actions run after this function has returned, so those below capture the helper by copy.
    // A reference to it would dangle by then.
    const auto toEnd = [](Recordset& rs) {
        while (!rs.IsEOF())
            rs.MoveNext();
    };

    QTest::newRow("MoveNext when closed") << false << RecordsetAction([](Recordset& rs) { rs.MoveNext(); }) << closed;
    QTest::newRow("MoveFirst when closed") << false << RecordsetAction([](Recordset& rs) { rs.MoveFirst(); }) << closed;
    QTest::newRow("IsEOF when closed") << false << RecordsetAction([](Recordset& rs) { rs.IsEOF(); }) << closed;
    QTest::newRow("RecordCount when closed")
        << false << RecordsetAction([](Recordset& rs) { rs.RecordCount(); }) << closed;
    QTest::newRow("Field when closed") << false << RecordsetAction([](Recordset& rs) { rs.Field(0); }) << closed;
    QTest::newRow("AddNew when closed") << false << RecordsetAction([](Recordset& rs) { rs.AddNew(); }) << closed;
    QTest::newRow("Update when closed") << false << RecordsetAction([](Recordset& rs) { rs.Update(); }) << closed;
    QTest::newRow("Field at EOF") << true << RecordsetAction([toEnd](Recordset& rs) {
        toEnd(rs);
        rs.Field(QStringLiteral("StateName"));
    }) << noRecord;
    QTest::newRow("SetField at EOF") << true << RecordsetAction([toEnd](Recordset& rs) {
        toEnd(rs);
        rs.SetField(QStringLiteral("StateName"), QStringLiteral("x"));
    }) << noRecord;
    // RegionName exists in the database, but not among the columns of the States result.
    QTest::newRow("unknown name") << true
                                  << RecordsetAction([](Recordset& rs) { rs.Field(QStringLiteral("RegionName")); })
                                  << noItem;
    // States has two columns, at positions 0 and 1, so 2 is the first one past the end.
    QTest::newRow("position past the end") << true << RecordsetAction([](Recordset& rs) { rs.Field(2); }) << noItem;
    QTest::newRow("negative position") << true << RecordsetAction([](Recordset& rs) { rs.Field(-1); }) << noItem;
    // The error must come from SetField at once, without waiting for Update.
    QTest::newRow("setting an unknown name")
        << true << RecordsetAction([](Recordset& rs) { rs.SetField(QStringLiteral("Nothing"), 1); }) << noItem;
}

void TestRecordset::callsInTheWrongState()
{
    QFETCH(bool, openFirst);
    QFETCH(RecordsetAction, action);
    QFETCH(QString, description);

    // Otherwise the recordset stays as init made it, never opened, which must count as closed.
    if (openFirst)
        open(QStringLiteral("SELECT * FROM States"));
    try {
        action(*m_recordset);
        QFAIL("the call succeeded");
    } catch (const DatabaseError& error) {
        QVERIFY2(error.description().startsWith(description), qPrintable(error.description()));
    }
}

void TestRecordset::engineErrorsCarryTheEngineText_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");

    QTest::newRow("unknown table") << "SELECT * FROM Teachers"
                                   << "no such table: Teachers";
    QTest::newRow("unknown column") << "SELECT * FROM Classes ORDER BY Grade"
                                    << "no such column: Grade";
    QTest::newRow("syntax") << "SELEKT * FROM Classes"
                            << "syntax error";
    // There is no class 99. SQLite does not check foreign keys by default, so this row also shows
    // that the recordset's connection has the check turned on.
    QTest::newRow("foreign key") << "INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, "
                                    "Year) VALUES (99, 37, 'Ա', 'Բ', 'Գ', 1, 1, 2000)"
                                 << "FOREIGN KEY constraint failed";
    QTest::newRow("not null") << "UPDATE Students SET LastName = NULL WHERE Student_ID = 5"
                              << "NOT NULL constraint failed: Students.LastName";
}

void TestRecordset::engineErrorsCarryTheEngineText()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);

    try {
        open(sql);
        QFAIL("the statement ran");
    } catch (const DatabaseError& error) {
        QVERIFY2(error.description().contains(text), qPrintable(error.description()));
        // Code that catches a plain std::exception must see the same text as code that reads the
        // description.
        QCOMPARE(QString::fromStdString(error.what()), error.description());
    }
    // A failed Open leaves nothing open, so the next one needs no Close before it.
    QVERIFY(!m_recordset->IsOpen());
    // The failure leaves the recordset usable.
    open(QStringLiteral("SELECT * FROM Sel"));
    QCOMPARE(m_recordset->RecordCount(), 1);
}

void TestRecordset::statementAfterTheFirstIsRefused()
{
    // The whole text is refused. The four students still being there shows that the second
    // statement did not run.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, open(QStringLiteral("SELECT * FROM Sel; DROP TABLE Students")));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT COUNT(*) FROM Students")), QStringList {"4"});
    // A semicolon with nothing after it does not count as a second statement.
    open(QStringLiteral("SELECT * FROM Sel;"));
    QCOMPARE(m_recordset->RecordCount(), 1);
}

void TestRecordset::actionStatementLeavesTheRecordsetClosed()
{
    open(QStringLiteral("SELECT * FROM Classes"));
    QVERIFY(m_recordset->IsOpen());
    // A query still open when the next one comes is closed by it.
    open(QStringLiteral("Delete Classes.* FROM Classes Where Classes.Class_ID =9"));
    QVERIFY(!m_recordset->IsOpen());
    open(QStringLiteral("SELECT * FROM Classes"));
    QVERIFY(m_recordset->IsOpen());
    // Five classes less the deleted class 9 leave four.
    QCOMPARE(m_recordset->RecordCount(), 4);
}

void TestRecordset::missingDatabaseIsAnErrorAndStaysMissing_data()
{
    QTest::addColumn<QString>("relativePath");

    QTest::newRow("missing file") << "absent.mdb";
    QTest::newRow("missing folder") << "absent/temp.mdb";
    // Here temp.mdb is a file, so nothing can lie below it.
    QTest::newRow("below a regular file") << "temp.mdb/temp.mdb";
    // The empty path makes the test use a connection string that has a provider but names no file.
    QTest::newRow("no database named") << "";
}

void TestRecordset::missingDatabaseIsAnErrorAndStaysMissing()
{
    QFETCH(QString, relativePath);

    const QString connection = relativePath.isEmpty()
        ? QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;")
        : connectionStringFor(QDir(m_db->folder()).filePath(relativePath));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, m_recordset->Open(QStringLiteral("SELECT * FROM States"), connection));
    QVERIFY(!m_recordset->IsOpen());
    // SQLite can create a missing file on opening, which would turn a wrong path into an empty
    // database. The listing must show the original file alone, with no new file or folder beside
    // it.
    QCOMPARE(QDir(m_db->folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {"temp.mdb"});
}

void TestRecordset::releasingLetsGoOfTheFile()
{
    open(QStringLiteral("SELECT * FROM Classes"));
    m_recordset->Close();
    open(QStringLiteral("UPDATE Sel SET ID = 37"));
    // Close ends the query but not the connection: after two statements one descriptor is open, so
    // it is neither dropped nor opened twice.
    QCOMPARE(m_db->openHandles(), 1);
    m_recordset.reset();
    // Destroying the recordset is what gives up the file.
    QCOMPARE(m_db->openHandles(), 0);
    // "delete" is SQLite's mode in which the journal is removed after each transaction. In WAL
    // mode, which is stored in the file itself, a -wal file could appear beside the database.
    QCOMPARE(m_db->rows(QStringLiteral("PRAGMA journal_mode")), QStringList {"delete"});
    QVERIFY(!QFile::exists(m_db->path() + QStringLiteral("-wal")));
    QVERIFY(!QFile::exists(m_db->path() + QStringLiteral("-journal")));
}

// Text that would end the SQL text's quotes is only ever a value compared with.
void TestRecordset::typedTextIsBoundNotSpliced()
{
    const QString sql = QStringLiteral("SELECT LastName FROM Students WHERE LastName = ? AND Student_ID > ?");
    // The values fill the question marks in order, text for the first and a number for the second.
    m_recordset->Open(sql, m_db->connection(), {QStringLiteral("Պետրոսյան"), 0});
    QVERIFY(m_recordset->RecordCount() > 0);
    QCOMPARE(m_recordset->Field(0), QVariant(QStringLiteral("Պետրոսյան")));

    // Pasted between quotes, this text would add OR '1'='1' to the condition and match every
    // student. Bound as a value it is just a last name that no student has, so the count is 0.
    m_recordset->Open(sql, m_db->connection(), {QStringLiteral("x' OR '1'='1"), 0});
    QCOMPARE(m_recordset->RecordCount(), 0);
}

// SQLite treats a parameter without a value as Null, and a comparison with Null matches nothing.
// Without an error, a forgotten value would look like an empty result.
void TestRecordset::eachParameterNeedsItsValue_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("a value missing") << "SELECT * FROM Students WHERE LastName = ? AND Name = ?"
                                     << QVariantList {QStringLiteral("Ա")};
    QTest::newRow("a value too many") << "SELECT * FROM Students WHERE LastName = ?"
                                      << QVariantList {QStringLiteral("Ա"), QStringLiteral("Բ")};
    // Covers the call without values as well: a placeholder in the text must still be refused.
    QTest::newRow("a parameter without values") << "SELECT * FROM Students WHERE LastName = ?" << QVariantList();
}

void TestRecordset::eachParameterNeedsItsValue()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, m_recordset->Open(sql, m_db->connection(), values));
    // As with engine errors, the refused Open must leave the recordset closed.
    QVERIFY(!m_recordset->IsOpen());
}

QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
