/*
 * Runs handlers that succeed or throw through the free function runHandler, then checks the
 * returned flag, the steps reached and the report given to the user. Two of the tests collect
 * reports through the plain message hook, while plainMessageBox sets no hook and so meets the real
 * QMessageBox. The last test provokes failures in an SQLite file through Recordset, to check which
 * cause stands between the heading and the engine's text.
 */
#include "db/connectionstring.h"
#include "db/databaseerror.h"
#include "db/recordset.h"
#include "support/modal.h"
#include "support/unexpecteddialogs.h"
#include "ui/databaseerrorreport.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <new>
#include <stdexcept>

namespace {

using Handler = std::function<void(QStringList& steps)>;

} // namespace

// Lets a QVariant hold a Handler, which the test data table needs. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Handler)

class TestDatabaseErrorReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("pelorin"));
        failOnUnattendedModals();
    }
    // The hooks capture locals of a test function by reference, so none may outlive it. Qt Test
    // calls cleanup after each data row, not just after each test function.
    void cleanup() { setPlainMessageHook({}); }

    void runHandler_data();
    void runHandler();
    void plainMessageBox();
    void engineFailureNamesItsCause_data();
    void engineFailureNamesItsCause();
};

// An expected report is the text, a bar and the caption, as joined by the hook in runHandler. The
// text is the heading, a blank line and the error's description.
void TestDatabaseErrorReport::runHandler_data()
{
    // Qt Test compares the type of each value with its column, so the rows wrap their lambdas in
    // Handler.
    QTest::addColumn<Handler>("handler");
    QTest::addColumn<QString>("heading"); // empty: the handler names no action
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("reports");

    const QString general = DatabaseErrorHeading;
    const QString own = QStringLiteral("Չհաջողվեց հեռացնել դասարանը:");
    QTest::newRow("no failure") << Handler([](QStringList& steps) { steps += "read"; }) << QString() << true
                                << QStringList({"read"}) << QStringList();
    QTest::newRow("database error ends the handler") << Handler([](QStringList& steps) {
        steps += "read";
        throw DatabaseError(QStringLiteral("no such table: Classes"));
    }) << QString() << false << QStringList({"read"}) << QStringList({general + "\n\nno such table: Classes|pelorin"});
    QTest::newRow("under the handler's own heading")
        << Handler([](QStringList&) { throw DatabaseError(QStringLiteral("FOREIGN KEY constraint failed")); }) << own
        << false << QStringList() << QStringList({own + "\n\nFOREIGN KEY constraint failed|pelorin"});
    // Without a description the blank line goes too, and the text is the heading alone.
    QTest::newRow("database error without a description")
        << Handler([](QStringList&) { throw DatabaseError(QString()); }) << QString() << false << QStringList()
        << QStringList({general + "|pelorin"});
    QTest::newRow("Null value read as text")
        << Handler([](QStringList&) { throw ConversionError(); }) << QString() << false << QStringList()
        << QStringList({general + "\n\n" + ConversionError().description() + QStringLiteral("|pelorin")});
    // The description here is what() of the standard exception. Its wording belongs to the
    // standard library: "std::bad_alloc" is the text of libstdc++ and libc++.
    QTest::newRow("out of memory") << Handler([](QStringList& steps) {
        steps += "read";
        throw std::bad_alloc();
    }) << QString() << false << QStringList({"read"})
                                   << QStringList({general + "\n\nstd::bad_alloc|pelorin"});
    QTest::newRow("other standard failure")
        << Handler([](QStringList&) { throw std::length_error("vector too long"); }) << QString() << false
        << QStringList() << QStringList({general + "\n\nvector too long|pelorin"});
}

void TestDatabaseErrorReport::runHandler()
{
    QFETCH(Handler, handler);
    QFETCH(QString, heading);
    QStringList reports;
    setPlainMessageHook([&](const QString& text, const QString& caption) { reports += text + '|' + caption; });
    QStringList steps;

    // The leading :: is needed because the test slot of the same name hides the free function. For
    // an empty heading the argument is left out, so the function's own default is tested.
    const bool completed = heading.isEmpty() ? ::runHandler(nullptr, [&] { handler(steps); })
                                             : ::runHandler(
                                                 nullptr, [&] { handler(steps); }, heading);

    QTEST(completed, "completed");
    QTEST(steps, "steps");
    QTEST(reports, "reports");
}

void TestDatabaseErrorReport::plainMessageBox()
{
    QString caption;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
    QString okText;
    // Has to be arranged before runHandler, which does not return until the modal box is closed by
    // the click. The properties are copied out because the box may be gone when they are compared.
    whenModal<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        buttons = box->standardButtons();
        okText = box->button(QMessageBox::Ok)->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });

    // Qt Test fails the test if this exact warning does not appear, so the line checks the log
    // output as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("database error: ") + DatabaseErrorHeading
                                    + QStringLiteral("\n\nnear \"<b>\": syntax error")));
    QVERIFY(!::runHandler(nullptr, [] { throw DatabaseError(QStringLiteral("near \"<b>\": syntax error")); }));

    QCOMPARE(caption, QStringLiteral("pelorin"));
    QCOMPARE(text, DatabaseErrorHeading + QStringLiteral("\n\nnear \"<b>\": syntax error"));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(okText, QStringLiteral("Լավ"));
}

// An engine failure names its cause in Armenian above the engine's own text, where the engine's
// code tells it; a failure of the statement itself keeps the engine's text alone.
void TestDatabaseErrorReport::engineFailureNamesItsCause_data()
{
    QTest::addColumn<QString>("setUp"); // on the database, before the failing statement
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("cause"); // empty: none named
    QTest::addColumn<QString>("engineText");

    const QString insert = QStringLiteral("INSERT INTO Items (Name) VALUES ('Անի')");
    // The largest signed 64-bit number is set as the last id given out, so AUTOINCREMENT has no
    // higher one left. SQLite reports this with the same text as a full disk, so this row and the
    // next differ only in the cause named.
    QTest::newRow("ids exhausted") << "UPDATE sqlite_sequence SET seq = 9223372036854775807" << insert
                                   << DatabaseErrorCause::idsExhausted << "database or disk is full";
    // SQLite does not lower the limit below the present size, so the file just cannot grow. The
    // 4000 zero bytes become 8000 hex digits, more than a default page of 4096 bytes holds, and
    // need new pages.
    QTest::newRow("no room left") << "PRAGMA max_page_count = 1"
                                  << "INSERT INTO Items (Name) SELECT hex(zeroblob(4000)) FROM Items"
                                  << DatabaseErrorCause::diskFull << "database or disk is full";
    QTest::newRow("read-only") << "PRAGMA query_only = 1" << insert << DatabaseErrorCause::readOnly
                               << "attempt to write a readonly database";
    QTest::newRow("refused by the statement")
        << ""
        << "INSERT INTO Missing VALUES (1)" << QString() << "no such table: Missing";
}

void TestDatabaseErrorReport::engineFailureNamesItsCause()
{
    QFETCH(QString, setUp);
    QFETCH(QString, failing);
    QFETCH(QString, cause);
    QFETCH(QString, engineText);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("items.db"));
    // An empty file is an empty database to the engine.
    QFile empty(path);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    {
        Recordset create;
        create.Open(QStringLiteral("CREATE TABLE Items (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT)"),
                    connectionStringFor(path));
        // This row matters to the cases: it creates the sqlite_sequence entry that "ids exhausted"
        // updates, and it is the one row that "no room left" selects from.
        create.Open(QStringLiteral("INSERT INTO Items (Name) VALUES ('Արամ')"), connectionStringFor(path));
    }
    QStringList reports;
    setPlainMessageHook([&](const QString& text, const QString&) { reports += text; });
    Recordset recordset;
    if (!setUp.isEmpty())
        recordset.Open(setUp, connectionStringFor(path));

    QVERIFY(!::runHandler(nullptr, [&] { recordset.Open(failing, connectionStringFor(path)); }));

    const QString headed = cause.isEmpty() ? DatabaseErrorHeading : DatabaseErrorHeading + '\n' + cause;
    const QString expected = headed + QStringLiteral("\n\n") + engineText;
    QCOMPARE(reports, QStringList {expected});
}

QTEST_MAIN(TestDatabaseErrorReport)
#include "tst_databaseerrorreport.moc"
