#include "ui/updown.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// The arrows report their step before the position moves, and go on reporting at the ends
// of the range.
class TestUpDown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arrowsReportTheirStep_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("finalPosition");
        QTest::newRow("up") << true << -1 << 0;
        QTest::newRow("down") << false << 1 << 100;
    }
    void arrowsReportTheirStep()
    {
        QFETCH(bool, up);
        QFETCH(int, step);
        QFETCH(int, finalPosition);
        UpDown spin;
        spin.resize(16, 22);
        spin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&spin));
        QToolButton* const arrow = up ? spin.upArrow() : spin.downArrow();
        QList<int> positionsBeforeStep;
        connect(&spin, &UpDown::stepRequested, this, [&](int) { positionsBeforeStep << spin.position(); });
        QSignalSpy steps(&spin, &UpDown::stepRequested);

        for (int click = 0; click < 102; ++click)
            QTest::mouseClick(arrow, Qt::LeftButton);

        QCOMPARE(steps.size(), 102);
        for (const QList<QVariant>& reported : steps)
            QCOMPARE(reported.first().toInt(), step);
        // Each step is reported before it is taken, also once the end of the range is reached.
        QCOMPARE(positionsBeforeStep.first(), 0);
        QCOMPARE(positionsBeforeStep.last(), finalPosition);
        QCOMPARE(spin.position(), finalPosition);
    }
};

QTEST_MAIN(TestUpDown)
#include "tst_updown.moc"
