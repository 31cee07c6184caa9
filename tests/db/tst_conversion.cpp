/*
 * Pins down, case by case, how a column value becomes text, how text becomes an integer and how a
 * value becomes a boolean. Qt Test runs each _data slot first and then calls the slot of the same
 * name once for every row of that table. No database is opened and the slots share no state.
 * VariantToText and VariantToBool are expected to throw ConversionError where no answer exists,
 * while TextToInt is expected to give a number for each of its texts.
 */
#include "db/conversion.h"
#include "db/databaseerror.h"

#include <QTest>
#include <limits>

class TestConversion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void variantToText_data();
    void variantToText();
    void nullHasNoText();
    void textToInt_data();
    void textToInt();
    void variantToBool_data();
    void variantToBool();
    void valuesWithoutBoolean_data();
    void valuesWithoutBoolean();
};

void TestConversion::variantToText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("integer") << QVariant(qlonglong(37)) << "37";
    QTest::newRow("negative integer") << QVariant(qlonglong(-1205)) << "-1205";
    QTest::newRow("large integer, no grouping") << QVariant(qlonglong(1234567890123)) << "1234567890123";
    QTest::newRow("32-bit integer") << QVariant(int(2003)) << "2003";
    // A whole real shows no decimal part, so 7.0 reads the same as the integer 7.
    QTest::newRow("whole real") << QVariant(7.0) << "7";
    QTest::newRow("negative whole real") << QVariant(-12.0) << "-12";
    // Plain formatting of -0.0 would keep the sign and give "-0".
    QTest::newRow("negative zero") << QVariant(-0.0) << "0";
    QTest::newRow("fraction") << QVariant(2.5) << "2.5";
    // 0.1 has no exact binary form; with 17 significant digits it would read 0.10000000000000001.
    QTest::newRow("shortest fraction") << QVariant(0.1) << "0.1";
    QTest::newRow("text unchanged") << QVariant(QStringLiteral(" 05 ")) << " 05 ";
    QTest::newRow("armenian text") << QVariant(QStringLiteral("Պետրոսյան")) << "Պետրոսյան";
    // The variant holds a QString, so this is empty text and not Null; QVariant() in nullHasNoText
    // holds nothing and throws.
    QTest::newRow("empty text") << QVariant(QString()) << "";
    QTest::newRow("true") << QVariant(true) << "True";
    QTest::newRow("false") << QVariant(false) << "False";
}

void TestConversion::variantToText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(VariantToText(value), text);
}

void TestConversion::nullHasNoText()
{
    try {
        VariantToText(QVariant());
        QFAIL("a Null value was converted to text");
    } catch (const ConversionError& error) {
        QCOMPARE(error.description(), QStringLiteral("Type mismatch"));
    }
}

void TestConversion::textToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("digits") << "37" << 37;
    QTest::newRow("leading zero") << "05" << 5;
    QTest::newRow("leading blanks") << "  42" << 42;
    QTest::newRow("leading tab and minus") << "\t-7" << -7;
    QTest::newRow("plus sign") << "+8" << 8;
    QTest::newRow("digits then letters") << "12abc" << 12;
    QTest::newRow("digits then blank then digits") << "1 2" << 1;
    QTest::newRow("no digits") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("sign alone") << "-" << 0;
    QTest::newRow("blank between sign and digits") << "- 5" << 0;
    // U+0663 is a digit to Unicode, but the number is expected to take ASCII digits and nothing
    // else.
    QTest::newRow("non-latin digit") << "\u0663" << 0;
    QTest::newRow("largest") << "2147483647" << std::numeric_limits<int>::max();
    QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min();
    // Twenty nines do not fit in 64 bits either, so a wider integer alone is not enough: the limit
    // must hold while the digits are being read.
    QTest::newRow("too large saturates") << "99999999999999999999" << std::numeric_limits<int>::max();
    QTest::newRow("too small saturates") << "-99999999999" << std::numeric_limits<int>::min();
}

void TestConversion::textToInt()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(TextToInt(text), value);
}

void TestConversion::variantToBool_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");

    QTest::newRow("true") << QVariant(true) << true;
    QTest::newRow("false") << QVariant(false) << false;
    QTest::newRow("one") << QVariant(qlonglong(1)) << true;
    QTest::newRow("zero") << QVariant(qlonglong(0)) << false;
    QTest::newRow("minus one") << QVariant(qlonglong(-1)) << true;
    QTest::newRow("real zero") << QVariant(0.0) << false;
    QTest::newRow("real fraction") << QVariant(0.5) << true;
    // Text counts as a boolean word or as a number: "0" is false, and " 2" is true because it is
    // not zero.
    QTest::newRow("text True") << QVariant(QStringLiteral("True")) << true;
    QTest::newRow("text false") << QVariant(QStringLiteral("false")) << false;
    QTest::newRow("text zero") << QVariant(QStringLiteral("0")) << false;
    QTest::newRow("text number") << QVariant(QStringLiteral(" 2")) << true;
}

void TestConversion::variantToBool()
{
    QFETCH(QVariant, value);
    QFETCH(bool, expected);
    QCOMPARE(VariantToBool(value), expected);
}

void TestConversion::valuesWithoutBoolean_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("null") << QVariant();
    QTest::newRow("word") << QVariant(QStringLiteral("արական"));
    // Empty text is neither word nor number, so it throws here, although TextToInt turns it into
    // 0.
    QTest::newRow("empty text") << QVariant(QString());
}

void TestConversion::valuesWithoutBoolean()
{
    QFETCH(QVariant, value);
    QVERIFY_THROWS_EXCEPTION(ConversionError, VariantToBool(value));
}

QTEST_GUILESS_MAIN(TestConversion)
#include "tst_conversion.moc"
