#include "db/databaseerror.h"
#include "support/modal.h"
#include "support/unexpecteddialogs.h"
#include "ui/databaseerrorreport.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <new>
#include <stdexcept>

namespace {

using Handler = std::function<void(QStringList& steps)>;

} // namespace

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
    void cleanup() { setPlainMessageHook({}); }

    void runHandler_data();
    void runHandler();
    void plainMessageBox();
};

void TestDatabaseErrorReport::runHandler_data()
{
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
    QTest::newRow("database error without a description")
        << Handler([](QStringList&) { throw DatabaseError(QString()); }) << QString() << false << QStringList()
        << QStringList({general + "|pelorin"});
    QTest::newRow("Null value read as text")
        << Handler([](QStringList&) { throw ConversionError(); }) << QString() << false << QStringList()
        << QStringList({general + "\n\n" + ConversionError().description() + QStringLiteral("|pelorin")});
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
    whenModal<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        buttons = box->standardButtons();
        okText = box->button(QMessageBox::Ok)->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });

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

QTEST_MAIN(TestDatabaseErrorReport)
#include "tst_databaseerrorreport.moc"
