#include "ui/fonts.h"
#include "ui/statictext.h"

#include <QTest>

namespace {

// The rectangle a picture has drawn in, its first pixel taken for the background.
QRect inkIn(const QImage& picture)
{
    const QRgb background = picture.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

} // namespace

class TestStaticText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }

    void textFitsItsRectangle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("short") << QStringLiteral("Մարզ") << 120 << false;
        QTest::newRow("a little too long") << QStringLiteral("Դպրոցի էլ.հասցեն (e-mail)") << 144 << true;
    }
    void textFitsItsRectangle()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, shrinks);
        StaticText label(text);
        label.setFont(QFont(QStringLiteral("Sylfaen"), 10));
        label.setGeometry(0, 0, width, QFontMetrics(label.font()).height());

        const double scale = label.fittedScale();
        QCOMPARE(scale < 1.0, shrinks);
        // Drawn with the painter scaled, the text lays out in the label's own font in a larger room.
        const QFontMetrics natural(label.font());
        const QRect room = label.scaledRoom(scale);
        const QRect needed = natural.boundingRect(room, label.drawFlags(), text);
        QVERIFY2(needed.width() <= room.width(), qPrintable(QString::number(needed.width())));
        QVERIFY(needed.height() <= room.height());
        if (shrinks) {
            // and no smaller than it must.
            const QRect larger = label.scaledRoom(scale + 1.0 / 40);
            const QRect neededLarger = natural.boundingRect(larger, label.drawFlags(), text);
            QVERIFY(neededLarger.width() > larger.width() || neededLarger.height() > larger.height());
        }
    }

    void neverSmallerThanReadable()
    {
        StaticText label(QString(200, QChar(0x0531)));
        label.setFont(QFont(QStringLiteral("Sylfaen"), 10));
        label.setGeometry(0, 0, 50, 10);
        QCOMPARE(label.fittedScale(), 0.7);
    }
    // What is drawn is the whole text in the label's own font, made smaller as a picture is.
    void drawnAtTheFittedScale()
    {
        const QString text = QStringLiteral("Դպրոցի էլ.հասցեն (e-mail)");
        // Large enough that a smaller picture shows in its height too.
        const QFont font(QStringLiteral("Sylfaen"), 24);
        const int height = QFontMetrics(font).height();
        StaticText wide(text);
        wide.setFont(font);
        wide.setGeometry(0, 0, 960, height);
        StaticText narrow(text);
        narrow.setFont(font);
        // At the top, so that a text drawn whole and cut at the label's edge shows its full height.
        narrow.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        narrow.setGeometry(0, 0, 346, height);

        const double scale = narrow.fittedScale();
        QVERIFY(scale < 1.0);
        const QSize wideInk = inkIn(wide.grab().toImage()).size();
        const QSize narrowInk = inkIn(narrow.grab().toImage()).size();
        const QString drawn = QStringLiteral("%1x%2 of %3x%4 at %5")
                                  .arg(narrowInk.width())
                                  .arg(narrowInk.height())
                                  .arg(wideInk.width())
                                  .arg(wideInk.height())
                                  .arg(scale);
        QVERIFY2(narrowInk.width() < narrow.width(), qPrintable(drawn));
        QVERIFY2(std::abs(narrowInk.height() - wideInk.height() * scale) <= 2, qPrintable(drawn));
    }
    // A scale once found is not kept past a change of the text, the room or the font.
    void scaleFollowsChanges()
    {
        const QString longText = QStringLiteral("Դպրոցի էլ.հասցեն (e-mail)");
        StaticText label(QStringLiteral("Մարզ"));
        label.setFont(QFont(QStringLiteral("Sylfaen"), 10));
        label.setGeometry(0, 0, 144, QFontMetrics(label.font()).height());
        QCOMPARE(label.fittedScale(), 1.0);

        label.setText(longText);
        const double shrunk = label.fittedScale();
        QVERIFY(shrunk < 1.0);

        label.resize(400, label.height());
        QCOMPARE(label.fittedScale(), 1.0);

        label.resize(144, label.height());
        QCOMPARE(label.fittedScale(), shrunk);
        label.setFont(QFont(QStringLiteral("Sylfaen"), 8));
        QVERIFY(label.fittedScale() > shrunk);
    }
};

QTEST_MAIN(TestStaticText)
#include "tst_statictext.moc"
