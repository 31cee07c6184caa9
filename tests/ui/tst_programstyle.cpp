/*
 * Checks that the program's style supplies the pictures that toolbars and clear buttons ask for
 * without loading an image-format library. The style is installed for the whole application before
 * the other slots run. The tests that look for loaded libraries come first, ahead of those that
 * ask for further pictures, and later ones count pixels to tell a drawn picture from an empty or
 * solid one.
 */
#include "support/loadedlibraries.h"
#include "ui/programstyle.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// Start-up builds a toolbar; with the program's style that costs no image-format plugin.
class TestProgramStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QApplication takes ownership of the style, so nothing here deletes it.
    void initTestCase() { QApplication::setStyle(new ProgramStyle); }

    void toolbarLoadsNoImagePlugin()
    {
        // Tells a library that was loaded beforehand from one that the toolbar brings in.
        QVERIFY(!sharedObjectLoaded("/imageformats/"));
        QToolBar toolbar;
        toolbar.addAction(QStringLiteral("Նոր"));
        QVERIFY(!sharedObjectLoaded("/imageformats/"));
    }

    // The find field of the main window empties itself with a clear button.
    void clearButtonLoadsNoImagePlugin()
    {
        QLineEdit field;
        field.setClearButtonEnabled(true);
        field.setText(QStringLiteral("Պետրոսյան"));
        field.resize(200, 30);
        // The button appears only when the field has text; grab() then paints it without the field
        // being shown.
        QVERIFY(!field.grab().isNull());
        QVERIFY(!sharedObjectLoaded("/imageformats/"));
    }

    void clearButtonHasItsPicture()
    {
        const QImage image
            = QApplication::style()->standardIcon(QStyle::SP_LineEditClearButton).pixmap(16, 16).toImage();
        QCOMPARE(image.size(), QSize(16, 16));
        int inked = 0;
        int white = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                inked += qAlpha(pixel) > 128;
                white += qAlpha(pixel) > 128 && qGray(pixel) > 200;
            }
        }
        // Of 256 pixels more than a quarter but not all must be mostly opaque, and at least five
        // of those light, so neither a blank nor a one-coloured dark square passes.
        QVERIFY2(inked > 64 && inked < 256 && white > 4, qPrintable(QStringLiteral("%1 %2").arg(inked).arg(white)));
    }

    void extensionButtonsHaveTheirPictures_data()
    {
        QTest::addColumn<QStyle::StandardPixmap>("picture");
        QTest::newRow("horizontal") << QStyle::SP_ToolBarHorizontalExtensionButton;
        QTest::newRow("vertical") << QStyle::SP_ToolBarVerticalExtensionButton;
    }
    void extensionButtonsHaveTheirPictures()
    {
        QFETCH(QStyle::StandardPixmap, picture);
        const QImage image = QApplication::style()->standardIcon(picture).pixmap(16, 16).toImage();
        QCOMPARE(image.size(), QSize(16, 16));
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 128;
        }
        // More than 10 but fewer than half of the 256 pixels: a small sign, not a filled square.
        QVERIFY2(inked > 10 && inked < 128, qPrintable(QString::number(inked)));
    }

    // A toolbar too narrow for its buttons offers the rest behind the extension button.
    void narrowToolbarShowsItsExtension()
    {
        QToolBar toolbar;
        for (const char* text : {"Նոր", "Բացել", "Օգնություն"})
            toolbar.addAction(QString::fromUtf8(text));
        // The width of 60 pixels is too small for the three texts side by side.
        toolbar.setGeometry(0, 0, 60, 30);
        toolbar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbar));
        // Qt gives its own extension button this object name; it is found by name because QToolBar
        // has no public access to it.
        const auto* extension = toolbar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(extension);
        // Retried while events are processed, as the toolbar's layout may show the button some
        // time after the window is exposed.
        QTRY_VERIFY(extension->isVisible());
        QVERIFY(!extension->icon().isNull());
    }

    void otherPicturesAreTheDesktopStyles()
    {
        // A picture from outside the toolbar and clear-button set must still be found.
        QVERIFY(!QApplication::style()->standardIcon(QStyle::SP_DialogOkButton).isNull());
    }
};

QTEST_MAIN(TestProgramStyle)
#include "tst_programstyle.moc"
