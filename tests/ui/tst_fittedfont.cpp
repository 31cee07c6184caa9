#include "ui/fittedfont.h"

#include <QTest>

// A text that fits up to a given point size: judging from the natural font may be a little off
// from what measuring in the font itself finds, as with glyphs hinted at each size.
class TestFittedFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyTheChosenSizeIsMeasured_data()
    {
        QTest::addColumn<int>("neededWidth");
        QTest::addColumn<int>("roomWidth");
        QTest::addColumn<double>("judgedLimit"); // the largest size judged to fit
        QTest::addColumn<double>("realLimit"); // the largest size that fits when measured
        QTest::addColumn<double>("fittedSize");
        QTest::addColumn<int>("measured"); // fonts measured, the natural one included
        QTest::newRow("fits as it is") << 100 << 120 << 10.0 << 10.0 << 10.0 << 1;
        // The width alone starts at 9.5; the wrapped lines are too high down to 8.
        QTest::newRow("wrapped, higher than wide") << 105 << 100 << 8.4 << 8.0 << 8.0 << 2;
        QTest::newRow("judged a little too large, as hinted glyphs are") << 105 << 100 << 8.5 << 8.0 << 8.0 << 2;
        QTest::newRow("judged a step too large even so") << 105 << 100 << 9.0 << 8.25 << 8.25 << 3;
        QTest::newRow("judged too small") << 105 << 100 << 8.5 << 9.0 << 8.0 << 2;
        QTest::newRow("down to the smallest") << 300 << 100 << 7.5 << 7.0 << 7.0 << 2;
        QTest::newRow("too long for any readable size") << 300 << 100 << 5.0 << 5.0 << 7.0 << 2;
    }
    void onlyTheChosenSizeIsMeasured()
    {
        QFETCH(int, neededWidth);
        QFETCH(int, roomWidth);
        QFETCH(double, judgedLimit);
        QFETCH(double, realLimit);
        QFETCH(double, fittedSize);
        QFETCH(int, measured);
        const QFont natural(QStringLiteral("Sylfaen"), 10);
        QList<double> measuredSizes;
        const QFont fitted = shrunkToFit(
            natural, neededWidth, roomWidth, [&](double scale) { return scale * 10.0 <= judgedLimit; },
            [&](const QFont& font) {
                measuredSizes.append(font.pointSizeF());
                return font.pointSizeF() <= realLimit;
            });
        QCOMPARE(fitted.pointSizeF(), fittedSize);
        QCOMPARE(fitted.family(), natural.family());
        QVERIFY2(measuredSizes.size() == measured,
                 qPrintable(QStringLiteral("measured %1 sizes").arg(measuredSizes.size())));
        QCOMPARE(measuredSizes.first(), 10.0);
        QCOMPARE(measuredSizes.last(), fittedSize);
    }

    // Scales in fortieths, from a first guess by the widths down to the largest that fits.
    void fittedScaleIsTheLargestThatFits_data()
    {
        QTest::addColumn<int>("neededWidth");
        QTest::addColumn<int>("roomWidth");
        QTest::addColumn<double>("limit"); // the largest scale at which the text fits
        QTest::addColumn<double>("fitted");
        QTest::addColumn<int>("tried"); // scales tried, 1 included
        QTest::newRow("fits as it is") << 100 << 120 << 1.0 << 1.0 << 1;
        QTest::newRow("the widths tell it") << 200 << 180 << 0.9 << 0.9 << 2;
        QTest::newRow("wrapped, higher than wide") << 105 << 100 << 0.8 << 0.8 << 8;
        QTest::newRow("down to the smallest") << 133 << 100 << 0.7 << 0.7 << 3;
        QTest::newRow("too long for any readable scale") << 300 << 100 << 0.5 << 0.7 << 1;
    }
    void fittedScaleIsTheLargestThatFits()
    {
        QFETCH(int, neededWidth);
        QFETCH(int, roomWidth);
        QFETCH(double, limit);
        QFETCH(double, fitted);
        QFETCH(int, tried);
        QList<double> triedScales;
        const double scale = fittedScale(neededWidth, roomWidth, [&](double candidate) {
            triedScales.append(candidate);
            return candidate <= limit + 1e-9;
        });
        QCOMPARE(scale, fitted);
        QVERIFY2(triedScales.size() == tried, qPrintable(QStringLiteral("tried %1 scales").arg(triedScales.size())));
        QCOMPARE(triedScales.first(), 1.0);
    }
};

QTEST_MAIN(TestFittedFont)
#include "tst_fittedfont.moc"
