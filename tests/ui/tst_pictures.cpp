/*
 * Checks the program's icons and bitmaps, which are fetched by resource id. Sizes and the share of
 * drawn pixels show that something sensible was drawn, without comparing against stored pictures.
 * The last test asks IconInDrawing for an icon and compares it, size by size, with the one
 * resourceIcon gives directly.
 */
#include "res/pictures.h"
#include "res/resourceids.h"

#include <QImage>
#include <QTest>

namespace {

// The share of pixels that are not transparent.
double coverage(const QPixmap& picture)
{
    // Converted to a format with an alpha channel, so that qAlpha means the same for any pixmap; a
    // comparison adds 1 or 0 to the count.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 0;
    }
    return double(opaque) / (image.width() * image.height());
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictures_data();
    void pictures();
    void picturesDiffer();
    void unknownIdsGiveNothing();
    void drawnOnAnotherThreadAlike();
};

void TestPictures::pictures_data()
{
    QTest::addColumn<QPixmap>("picture");
    QTest::addColumn<QSize>("size");

    // QIcon::pixmap may return less than the size asked for, so the expected size also rules out
    // an icon whose largest picture is too small.
    QTest::newRow("window icon, small") << resourceIcon(ResourceId::MainIcon).pixmap(16) << QSize(16, 16);
    QTest::newRow("window icon, large") << resourceIcon(ResourceId::MainIcon).pixmap(48) << QSize(48, 48);
    QTest::newRow("information") << resourceIcon(ResourceId::InformationIcon).pixmap(32) << QSize(32, 32);
    QTest::newRow("New") << resourceBitmap(ResourceId::NewBitmap) << QSize(16, 16);
    QTest::newRow("Open") << resourceBitmap(ResourceId::OpenBitmap) << QSize(16, 16);
    QTest::newRow("Help") << resourceBitmap(ResourceId::HelpBitmap) << QSize(16, 16);
}

void TestPictures::pictures()
{
    QFETCH(QPixmap, picture);

    QTEST(picture.size(), "size");
    // Drawn, on a transparent ground.
    QVERIFY2(coverage(picture) > 0.2, qPrintable(QString::number(coverage(picture))));
    // At 16 by 16 there are 256 pixels, so at least 52 must be drawn and at least one left fully
    // transparent.
    QVERIFY(coverage(picture) < 1.0);
}

void TestPictures::picturesDiffer()
{
    // All four are 16 by 16, as pictures of different sizes would count as different whatever they
    // show. The loops below compare each pair once.
    const QList<QImage> images {
        resourceBitmap(ResourceId::NewBitmap).toImage(), resourceBitmap(ResourceId::OpenBitmap).toImage(),
        resourceBitmap(ResourceId::HelpBitmap).toImage(), resourceIcon(ResourceId::MainIcon).pixmap(16).toImage()};
    for (int first = 0; first < images.size(); ++first) {
        for (int second = first + 1; second < images.size(); ++second)
            QVERIFY(images[first] != images[second]);
    }
}

void TestPictures::unknownIdsGiveNothing()
{
    // Ids of the other kind: a bitmap's id gives no icon, and an icon's id no bitmap.
    QVERIFY(resourceIcon(ResourceId::NewBitmap).isNull());
    QVERIFY(resourceBitmap(ResourceId::MainIcon).isNull());
}

// The window's icon, drawn while the window is built, is the icon drawn on the window thread.
void TestPictures::drawnOnAnotherThreadAlike()
{
    const QIcon here = resourceIcon(ResourceId::MainIcon);
    IconInDrawing drawing(ResourceId::MainIcon);
    const QIcon there = drawing.icon();
    // The sizes are compared first, so that the loop over one icon's sizes covers both icons.
    QCOMPARE(there.availableSizes(), here.availableSizes());
    QCOMPARE(there.availableSizes().size(), 6);
    for (const QSize& size : here.availableSizes())
        QCOMPARE(there.pixmap(size).toImage(), here.pixmap(size).toImage());
    // Asked again, the same icon without drawing anew.
    QCOMPARE(drawing.icon().cacheKey(), there.cacheKey());
    // An id that is no icon's gives a null icon this way too, as resourceIcon does.
    QVERIFY(IconInDrawing(ResourceId::NewBitmap).icon().isNull());
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
