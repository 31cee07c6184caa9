#include "db/databaseerror.h"
#include "support/modal.h"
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
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("pelorin")); }
    void cleanup() { setPlainMessageHook({}); }

    void runHandler_data();
    void runHandler();
    void plainMessageBox();
};

void TestDatabaseErrorReport::runHandler_data()
{
    QTest::addColumn<Handler>("handler");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("reports");

    QTest::newRow("no failure") << Handler([](QStringList& steps) { steps += "read"; }) << true << QStringList({"read"})
                                << QStringList();
    QTest::newRow("database error ends the handler") << Handler([](QStringList& steps) {
        steps += "read";
        throw DatabaseError(QStringLiteral("no such table: Classes"));
    }) << false << QStringList({"read"}) << QStringList({"no such table: Classes|pelorin"});
    QTest::newRow("database error without a description")
        << Handler([](QStringList&) { throw DatabaseError(QString()); }) << false << QStringList()
        << QStringList({"|pelorin"});
    QTest::newRow("Null value read as text")
        << Handler([](QStringList&) { throw ConversionError(); }) << false << QStringList()
        << QStringList({ConversionError().description() + QStringLiteral("|pelorin")});
    QTest::newRow("out of memory") << Handler([](QStringList& steps) {
        steps += "read";
        throw std::bad_alloc();
    }) << false << QStringList({"read"})
                                   << QStringList({"std::bad_alloc|pelorin"});
    QTest::newRow("other standard failure") << Handler([](QStringList&) { throw std::length_error("vector too long"); })
                                            << false << QStringList() << QStringList({"vector too long|pelorin"});
}

void TestDatabaseErrorReport::runHandler()
{
    QFETCH(Handler, handler);
    QStringList reports;
    setPlainMessageHook([&](const QString& text, const QString& caption) { reports += text + '|' + caption; });
    QStringList steps;

    const bool completed = ::runHandler(nullptr, [&] { handler(steps); });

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
    whenModal<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        buttons = box->standardButtons();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });

    QVERIFY(!::runHandler(nullptr, [] { throw DatabaseError(QStringLiteral("near \"<b>\": syntax error")); }));

    QCOMPARE(caption, QStringLiteral("pelorin"));
    QCOMPARE(text, QStringLiteral("near \"<b>\": syntax error"));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

QTEST_MAIN(TestDatabaseErrorReport)
#include "tst_databaseerrorreport.moc"
