/*
 * Checks the font a RadioButton fits to its label: rows of text, width and expected outcome feed
 * one test, which compares the fitted font with the font the button inherits from its parent and
 * measures the label against the room the style grants.
 */
#include "ui/radiobutton.h"

#include <QStyleOptionButton>
#include <QTest>

// A radio button's label too long for its place is drawn smaller instead of being cut off.
class TestRadioButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelFitsItsPlace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("smaller");

        QTest::newRow("short label keeps the font") << QStringLiteral("Սովորական") << 200 << false;
        QTest::newRow("long label is drawn smaller") << QStringLiteral("Արհեստագործական") << 110 << true;
    }

    void labelFitsItsPlace()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, smaller);

        QWidget dialog;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(9);
        // The button gets no font of its own and inherits these 9 points, which both size
        // comparisons below rest on.
        dialog.setFont(font);
        auto* const button = new RadioButton(text, &dialog);
        button->setGeometry(0, 0, width, 20);

        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        // The limit is the style's label rectangle, which leaves out the indicator, not the full
        // width.
        const int room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
        const QFont fitted = button->fittedFont();
        QCOMPARE(fitted.pointSizeF() < font.pointSizeF(), smaller);
        QVERIFY(QFontMetrics(fitted).horizontalAdvance(text) <= room);
        // Drawing changes nothing of the button's own font.
        QCOMPARE(button->font().pointSizeF(), font.pointSizeF());
        QVERIFY(!button->grab().isNull());
    }
};

QTEST_MAIN(TestRadioButton)
#include "tst_radiobutton.moc"
