#include "ui/fonts.h"
#include "ui/statictext.h"

#include <QTest>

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

        const QFont fitted = label.fittedFont();
        QCOMPARE(fitted.pointSizeF() < label.font().pointSizeF(), shrinks);
        const QRect needed = QFontMetrics(fitted).boundingRect(label.contentsRect(), Qt::TextWordWrap, text);
        QVERIFY2(needed.width() <= width, qPrintable(QString::number(needed.width())));
        QVERIFY(needed.height() <= label.height());
    }

    void neverSmallerThanReadable()
    {
        StaticText label(QString(200, QChar(0x0531)));
        label.setFont(QFont(QStringLiteral("Sylfaen"), 10));
        label.setGeometry(0, 0, 50, 10);
        QVERIFY(label.fittedFont().pointSizeF() >= 7.0);
    }
};

QTEST_MAIN(TestStaticText)
#include "tst_statictext.moc"
