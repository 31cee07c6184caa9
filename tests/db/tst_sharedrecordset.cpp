/*
 * Checks the way from a path to a connection string and back, then the functions that create, set
 * up, renew and release the recordset held in g_pRecordset. The string tests need no database,
 * except where a path with awkward characters is also opened for real. The recordset tests share
 * the globals g_pRecordset and g_szConnection, and use the count of open handles to see whether
 * the file has been let go.
 */
#include "db/connectionstring.h"
#include "db/databaseerror.h"
#include "db/sharedrecordset.h"
#include "schooldatabase.h"

#include <QTest>

// The shared recordset's life and the connection string that names the working database.
class TestSharedRecordset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void connectionStringNamesTheDatabase();
    void databasePathFromConnection_data();
    void databasePathFromConnection();
    void folderWithSeparatorInItsName();
    void settingsNeedARecordset();
    void createReplacesAndReleaseLetsGo();
};

// QTest calls this after every test function, also after a failed one, so a recordset left in the
// global does not reach settingsNeedARecordset, which starts by requiring that there is none.
void TestSharedRecordset::cleanup()
{
    ReleaseRecordset();
}

void TestSharedRecordset::connectionStringNamesTheDatabase()
{
    QCOMPARE(connectionStringFor(QStringLiteral("/home/anna/.pelorin/temp.mdb")),
             QStringLiteral("Data Source=/home/anna/.pelorin/temp.mdb;"));
}

void TestSharedRecordset::databasePathFromConnection_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("path");

    QTest::newRow("ours") << "Data Source=/home/anna/.pelorin/temp.mdb;"
                          << "/home/anna/.pelorin/temp.mdb";
    QTest::newRow("with provider") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/tmp/x/temp.mdb;"
                                   << "/tmp/x/temp.mdb";
    // Blanks around the key and the value are dropped, but the one inside "a b" stays.
    QTest::newRow("other letter case, blanks") << " data source = /tmp/a b/temp.mdb ;"
                                               << "/tmp/a b/temp.mdb";
    QTest::newRow("no closing separator") << "Data Source=/tmp/temp.mdb"
                                          << "/tmp/temp.mdb";
    // Within quotes a semicolon does not end the value, and a doubled quote stands for one: ""x""
    // becomes "x".
    QTest::newRow("quoted, separator inside") << "Data Source=\"/tmp/a;b/\"\"x\"\".mdb\";"
                                              << "/tmp/a;b/\"x\".mdb";
    QTest::newRow("none") << "Provider=Microsoft.Jet.OLEDB.4.0;"
                          << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSharedRecordset::databasePathFromConnection()
{
    QFETCH(QString, connection);
    QFETCH(QString, path);
    // The leading :: is needed because the test method of the same name hides the free function.
    QCOMPARE(::databasePathFromConnection(connection), path);
}

void TestSharedRecordset::folderWithSeparatorInItsName()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("a;\"b\"/temp.mdb"));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("a;\"b\"")));
    // The folder's name holds both the separator and quotes, so the path comes back whole only if
    // one function quotes exactly as the other unquotes.
    QCOMPARE(::databasePathFromConnection(connectionStringFor(path)), path);

    SchoolDatabase db;
    QVERIFY(db.create());
    QVERIFY(QFile::copy(db.path(), path));
    Recordset recordset;
    recordset.Open(QStringLiteral("SELECT * FROM Sel"), connectionStringFor(path));
    QCOMPARE(recordset.RecordCount(), 1);
}

void TestSharedRecordset::settingsNeedARecordset()
{
    QVERIFY(!g_pRecordset);
    // The + turns the lambda into a plain function pointer, which gives both entries of the list
    // one type. The lambda also drops the reference that SharedRecordset returns.
    for (const auto& needsRecordset : {ApplyCursorSettings, +[] { SharedRecordset(); }}) {
        try {
            needsRecordset();
            QFAIL("used a recordset that is absent");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.description(), QStringLiteral("Invalid pointer"));
        }
    }
    QVERIFY(CreateRecordset() >= 0);
    QCOMPARE(&SharedRecordset(), g_pRecordset.get());
    QVERIFY(g_pRecordset);
    // A new recordset starts with the server cursor; ApplyCursorSettings is what changes it.
    QCOMPARE(g_pRecordset->GetCursorLocation(), int(Recordset::UseServer));
    ApplyCursorSettings();
    QCOMPARE(g_pRecordset->GetCursorLocation(), int(Recordset::UseClient));
    QCOMPARE(g_pRecordset->GetCursorType(), int(Recordset::OpenStatic));

    ReleaseRecordset();
    // Renewing works with no recordset held, and the settings are in place without a call to
    // ApplyCursorSettings.
    RenewRecordset();
    QVERIFY(g_pRecordset);
    QCOMPARE(g_pRecordset->GetCursorLocation(), int(Recordset::UseClient));
    QCOMPARE(g_pRecordset->GetCursorType(), int(Recordset::OpenStatic));
}

void TestSharedRecordset::createReplacesAndReleaseLetsGo()
{
    SchoolDatabase db;
    QVERIFY(db.create());
    g_szConnection = db.connection();

    QVERIFY(CreateRecordset() >= 0);
    g_pRecordset->Open(QStringLiteral("SELECT * FROM Classes"), g_szConnection);
    QCOMPARE(db.openHandles(), 1);

    // A new recordset replaces the held one, which lets go of the file.
    QVERIFY(CreateRecordset() >= 0);
    QVERIFY(!g_pRecordset->IsOpen());
    QCOMPARE(db.openHandles(), 0);

    g_pRecordset->Open(QStringLiteral("SELECT * FROM Sel"), g_szConnection);
    ReleaseRecordset();
    QVERIFY(!g_pRecordset);
    QCOMPARE(db.openHandles(), 0);

    // The released file can be replaced, and the next recordset reads the new one.
    QVERIFY(QFile::remove(db.path()));
    // g_szConnection is not set again, so the new database has to appear under the old path.
    QVERIFY(db.create());
    // Classes is emptied only in the new file, so the count of 0 below speaks for that file.
    QVERIFY(db.exec(QStringLiteral("DELETE FROM Classes")));
    QVERIFY(CreateRecordset() >= 0);
    g_pRecordset->Open(QStringLiteral("SELECT * FROM Classes"), g_szConnection);
    QCOMPARE(g_pRecordset->RecordCount(), 0);
}

QTEST_GUILESS_MAIN(TestSharedRecordset)
#include "tst_sharedrecordset.moc"
