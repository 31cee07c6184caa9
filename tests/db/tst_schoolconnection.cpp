/*
 * Checks the two functions that turn a database path into a connection string and back, then
 * SchoolConnection, which holds a recordset between connect and disconnect. The recordset does not
 * open anything by itself: a caller passes it a statement and the connection string. The tests
 * count open handles on the file, because the database can be swapped for another one only once
 * the old recordset has let go of it.
 */
#include "db/connectionstring.h"
#include "db/databaseerror.h"
#include "db/schoolconnection.h"
#include "schooldatabase.h"

#include <QTest>

// The connection's recordset: its life and the connection string that names the working database.
class TestSchoolConnection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectionStringNamesTheDatabase();
    void databasePathFromConnection_data();
    void databasePathFromConnection();
    void folderWithSeparatorInItsName();
    void recordsetNeedsAConnection();
    void connectReplacesAndDisconnectLetsGo();
};

void TestSchoolConnection::connectionStringNamesTheDatabase()
{
    QCOMPARE(connectionStringFor(QStringLiteral("/home/anna/.pelorin/temp.mdb")),
             QStringLiteral("Data Source=/home/anna/.pelorin/temp.mdb;"));
}

void TestSchoolConnection::databasePathFromConnection_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("path");

    QTest::newRow("ours") << "Data Source=/home/anna/.pelorin/temp.mdb;"
                          << "/home/anna/.pelorin/temp.mdb";
    QTest::newRow("with provider") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/tmp/x/temp.mdb;"
                                   << "/tmp/x/temp.mdb";
    // The key is found in any letter case, and blanks around key and value are dropped, while the
    // blank inside "a b" stays.
    QTest::newRow("other letter case, blanks") << " data source = /tmp/a b/temp.mdb ;"
                                               << "/tmp/a b/temp.mdb";
    QTest::newRow("no closing separator") << "Data Source=/tmp/temp.mdb"
                                          << "/tmp/temp.mdb";
    // Inside quotes a semicolon is part of the value, and a doubled quote stands for one, so ""x""
    // is read as "x".
    QTest::newRow("quoted, separator inside") << "Data Source=\"/tmp/a;b/\"\"x\"\".mdb\";"
                                              << "/tmp/a;b/\"x\".mdb";
    QTest::newRow("none") << "Provider=Microsoft.Jet.OLEDB.4.0;"
                          << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSchoolConnection::databasePathFromConnection()
{
    QFETCH(QString, connection);
    QFETCH(QString, path);
    // The leading :: is needed because the test method has the same name and would hide the free
    // function.
    QCOMPARE(::databasePathFromConnection(connection), path);
}

void TestSchoolConnection::folderWithSeparatorInItsName()
{
    // Declared before the recordset, so the folder is removed only after the recordset is gone.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("a;\"b\"/temp.mdb"));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("a;\"b\"")));
    // The path holds both a semicolon and quotes, so writing it unquoted would cut it at "a".
    // Going there and back must give the same path.
    QCOMPARE(::databasePathFromConnection(connectionStringFor(path)), path);

    SchoolDatabase db;
    QVERIFY(db.create());
    QVERIFY(QFile::copy(db.path(), path));
    Recordset recordset;
    // The round trip alone could hide a mistake made the same way in both directions. Opening a
    // real copy at that path shows that Recordset reads the string alike.
    recordset.Open(QStringLiteral("SELECT * FROM Sel"), connectionStringFor(path));
    QCOMPARE(recordset.RecordCount(), 1);
}

void TestSchoolConnection::recordsetNeedsAConnection()
{
    // The path need not exist: connect only creates the recordset, and no file is opened in this
    // test.
    SchoolConnection connection(QStringLiteral("Data Source=/nowhere/temp.mdb;"));
    QVERIFY(!connection.isConnected());
    try {
        connection.recordset();
        QFAIL("used a recordset that is absent");
    } catch (const DatabaseError& error) {
        QCOMPARE(error.description(), QStringLiteral("Invalid pointer"));
    }
    connection.connect();
    QVERIFY(connection.isConnected());
    QCOMPARE(connection.recordset().GetCursorLocation(), int(Recordset::UseClient));
    QCOMPARE(connection.recordset().GetCursorType(), int(Recordset::OpenStatic));

    connection.disconnect();
    QVERIFY(!connection.isConnected());
    // Connecting again has to set the cursor location and type again, as the recordset is a new
    // one.
    connection.connect();
    QCOMPARE(connection.recordset().GetCursorLocation(), int(Recordset::UseClient));
    QCOMPARE(connection.recordset().GetCursorType(), int(Recordset::OpenStatic));
}

void TestSchoolConnection::connectReplacesAndDisconnectLetsGo()
{
    SchoolDatabase db;
    QVERIFY(db.create());
    SchoolConnection connection(db.connection());

    connection.connect();
    connection.recordset().Open(QStringLiteral("SELECT * FROM Classes"), connection.connectionString());
    QCOMPARE(db.openHandles(), 1);

    // A new recordset replaces the held one, which lets go of the file.
    connection.connect();
    QVERIFY(!connection.recordset().IsOpen());
    QCOMPARE(db.openHandles(), 0);

    connection.recordset().Open(QStringLiteral("SELECT * FROM Sel"), connection.connectionString());
    connection.disconnect();
    QCOMPARE(db.openHandles(), 0);

    // The released file can be replaced, and the next recordset reads the new one.
    QVERIFY(QFile::remove(db.path()));
    QVERIFY(db.create());
    // Emptying Classes makes the new file distinguishable: a recordset still reading the old one
    // would count its classes instead of 0.
    QVERIFY(db.exec(QStringLiteral("DELETE FROM Classes")));
    connection.connect();
    connection.recordset().Open(QStringLiteral("SELECT * FROM Classes"), connection.connectionString());
    QCOMPARE(connection.recordset().RecordCount(), 0);
}

QTEST_GUILESS_MAIN(TestSchoolConnection)
#include "tst_schoolconnection.moc"
