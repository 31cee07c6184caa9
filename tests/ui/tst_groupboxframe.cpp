/*
 * Checks that a group box painted in the program's style loads no image-format library and matches
 * the Fusion style pixel for pixel. Qt Test runs the slots in the order of their declaration, so
 * the style is installed before any box is made.
 */
#include "support/loadedlibraries.h"
#include "ui/programstyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyleFactory>
#include <QTest>

namespace {

// Both boxes get one fixed size, as images of different sizes never compare equal; grab() renders
// without showing a window.
QImage painted(QGroupBox& groupBox)
{
    groupBox.resize(180, 90);
    return groupBox.grab().toImage();
}

} // namespace

// The first window's group boxes cost no image-format plugin, and look as the Fusion style's.
class TestGroupBoxFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        auto* const style = new ProgramStyle;
        QApplication::setStyle(style);
        QCOMPARE(style->baseStyle()->name(), QStringLiteral("fusion"));
    }

    // First: the comparisons below read the Fusion style's own picture.
    void paintsWithoutImagePlugins()
    {
        // A library loaded earlier would make the check after painting fail for another reason.
        QVERIFY(!sharedObjectLoaded("/imageformats/"));
        QGroupBox groupBox(QStringLiteral("Աշակերտներ"));
        QVERIFY(!painted(groupBox).isNull());
        QVERIFY(!sharedObjectLoaded("/imageformats/"));
    }

    void looksAsFusionDrawsIt_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("titled") << QStringLiteral("Դասարան") << false;
        QTest::newRow("untitled") << QString() << false;
        QTest::newRow("checkable, untitled") << QString() << true;
    }
    void looksAsFusionDrawsIt()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QGroupBox ours(title);
        ours.setCheckable(checkable);
        // A widget does not own the style set on it; declared before the box, the style outlives
        // it.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        QGroupBox fusions(title);
        fusions.setCheckable(checkable);
        fusions.setStyle(fusion.get());

        QCOMPARE(painted(ours), painted(fusions));
    }
};

QTEST_MAIN(TestGroupBoxFrame)
#include "tst_groupboxframe.moc"
