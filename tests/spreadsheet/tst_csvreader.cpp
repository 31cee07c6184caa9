/*
 * Checks how CSV bytes become numbered rows of cells, and which separator and encoding the reader
 * finds on the way. Most tests pass bytes straight to readCsv(), while files() goes through
 * readSpreadsheetFile() with a file on disk. rowTexts() flattens the resulting sheet into strings
 * that carry the row numbers, so a skipped or misnumbered row shows up in the comparison. The
 * refusal tests set small limits of their own, and a refused file must leave a message and no
 * sheets.
 */
#include "sheetcompare.h"
#include "spreadsheet/csvreader.h"
#include "spreadsheet/spreadsheetfile.h"

#include <QTest>

// addColumn() and QFETCH carry values through Qt's meta-type system, which has to know the type.
Q_DECLARE_METATYPE(TextEncoding)

namespace {

// Writes each UTF-16 unit byte by byte, so the result doesn't depend on the byte order of the
// machine. "Ա" is U+0531 and becomes 05 31 in big-endian order, 31 05 in little-endian.
QByteArray utf16WithMark(const QString& text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

} // namespace

// CSV files as spreadsheet programs and people write them.
class TestCsvReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fields_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("commas, LF") << QByteArray("a,b,c\n1,2,3\n") << "," << QStringList {"1: a|b|c", "2: 1|2|3"};
        // The comma in "1,5" is a decimal comma. The header has only a semicolon, so the comma
        // stays within its cell.
        QTest::newRow("semicolons, CR LF")
            << QByteArray("a;b\r\n1,5;2\r\n") << ";" << QStringList {"1: a|b", "2: 1,5|2"};
        // A lone CR ends a row, and the last row needs no line end.
        QTest::newRow("tabs, CR") << QByteArray("a\tb\r1\t2") << "\t" << QStringList {"1: a|b", "2: 1|2"};
        QTest::newRow("quoted separator and quote")
            << QByteArray("name,note\n\"Սարգսյան, Անի\",\"say \"\"yes\"\"\"\n") << ","
            << QStringList {"1: name|note", "2: Սարգսյան, Անի|say \"yes\""};
        // The record is one row; the next is numbered after it as a spreadsheet program shows it.
        QTest::newRow("line breaks in quotes") << QByteArray("a,b\r\n\"two\r\nlines\",x\r\nc,d\r\n") << ","
                                               << QStringList {"1: a|b", "2: two\r\nlines|x", "3: c|d"};
        // The header holds one semicolon and one comma, a tie if both counted. Only the comma
        // stands outside the quotes, so it is the separator.
        QTest::newRow("a separator in a quoted header is not counted")
            << QByteArray("\"a;b\",c\n1,2\n") << "," << QStringList {"1: a;b|c", "2: 1|2"};
        QTest::newRow("empty lines and fields keep the numbers")
            << QByteArray("a,,c\n\n,,\n,x\n") << "," << QStringList {"1: a||c", "4: |x"};
        // With nothing to detect, the reader reports a comma.
        QTest::newRow("no separator at all") << QByteArray("one\ntwo") << "," << QStringList {"1: one", "2: two"};
        // An empty file isn't refused: fields() still expects one sheet, with no rows in it.
        QTest::newRow("empty file") << QByteArray() << "," << QStringList {};
    }
    void fields()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, separator);
        QFETCH(QStringList, rows);
        const CsvReading reading = readCsv(bytes, QStringLiteral("list"));
        QVERIFY2(reading.book.ok(), qPrintable(reading.book.refusal));
        QCOMPARE(QString(reading.separator), separator);
        QCOMPARE(reading.book.sheets.size(), 1);
        QCOMPARE(reading.book.sheets.front().name, QStringLiteral("list"));
        QCOMPARE(rowTexts(reading.book.sheets.front()), rows);
    }

    void encodings_data()
    {
        const QString text = QStringLiteral("Ազգանուն,Անուն\nՍարգսյան,Անի\n");
        const QStringList rows {"1: Ազգանուն|Անուն", "2: Սարգսյան|Անի"};
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("UTF-8") << text.toUtf8() << TextEncoding::Utf8 << rows;
        // The mark must not end up in the first cell, so the expected rows are the same as without
        // it.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << TextEncoding::Utf8 << rows;
        QTest::newRow("UTF-16 LE with BOM") << utf16WithMark(text, false) << TextEncoding::Utf16 << rows;
        QTest::newRow("UTF-16 BE with BOM") << utf16WithMark(text, true) << TextEncoding::Utf16 << rows;
        // Ա is 0xB2, ա 0xB3 and so on, capital and small letters in turn.
        QTest::newRow("ARMSCII-8") << QByteArray("\xB2\xB3\xB4,\xB5\n") << TextEncoding::Armscii8
                                   << QStringList {"1: ԱաԲ|բ"};
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        QFETCH(QStringList, rows);
        const CsvReading reading = readCsv(bytes, {});
        QCOMPARE(reading.encoding, encoding);
        QCOMPARE(rowTexts(reading.book.sheets.front()), rows);
    }

    // The user may read the file otherwise than it was detected.
    void forcedEncoding()
    {
        const QByteArray armscii("\xB2\xB3\xB4,\xB5\n");
        const CsvReading asUtf8 = readCsv(armscii, {}, TextEncoding::Utf8);
        QCOMPARE(asUtf8.encoding, TextEncoding::Utf8);
        // None of the three bytes before the comma is valid in UTF-8, and each becomes one
        // replacement character. The forced encoding holds even though the text doesn't fit it.
        QCOMPARE(asUtf8.book.sheets.front().rows.front().cells.front(), QString(3, QChar::ReplacementCharacter));
        // D5 A1 is "ա" in UTF-8. Forced to ARMSCII-8 the same bytes must read as something else,
        // and the unforced call below shows that detection alone would choose UTF-8.
        const CsvReading asArmscii = readCsv(QByteArray("\xD5\xA1\n"), {}, TextEncoding::Armscii8);
        QCOMPARE(asArmscii.encoding, TextEncoding::Armscii8);
        QVERIFY(asArmscii.book.sheets.front().rows.front().cells.front() != QStringLiteral("ա"));
        QCOMPARE(readCsv(QByteArray("\xD5\xA1\n"), {}).book.sheets.front().rows.front().cells.front(),
                 QStringLiteral("ա"));
    }

    void files_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QStringList>("rows");
        // The dates come back as they were written, 05.03.2015, because a CSV cell carries no type
        // by which to convert them.
        QTest::newRow("ARMSCII-8, semicolons, CR LF")
            << "armscii8.csv" << TextEncoding::Armscii8
            << QStringList {"1: Ազգանուն|Անուն|Հայրանուն|Սեռ|Ծննդյան ամսաթիվ|Դասարան",
                            "2: Սարգսյան|Անի|Արամի|իգ|05.03.2015|5Ա", "3: Պողոսյան|Դավիթ|Վարդանի|ար|29.02.2016|5Ա"};
    }
    void files()
    {
        QFETCH(QString, file);
        QFETCH(TextEncoding, encoding);
        QFETCH(QStringList, rows);
        const SpreadsheetFile read = readSpreadsheetFile(QStringLiteral(PELORIN_TEST_DATA_DIR "/spreadsheets/") + file);
        QVERIFY2(read.book.ok(), qPrintable(read.book.refusal));
        QCOMPARE(read.encoding, encoding);
        QCOMPARE(rowTexts(read.book.sheets.front()), rows);
    }

    // Within the limits of the test function: 3 rows, 4 columns, 9 cells, 8 characters a cell, 200 bytes.
    void refusals_data()
    {
        // Apart from the unclosed quote, each row breaks one limit by one and keeps the others: 4
        // rows against 3, column 5 against 4, 3 + 3 + 4 = 10 cells against 9, 9 characters against
        // 8 and 201 bytes against 200.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");
        // The message names row 2, where the quote opens, not the end of the file, where its
        // absence is noticed.
        QTest::newRow("unclosed quote") << QByteArray("a,b\n1,\"2\n3,4\n") << "2-րդ տողում սկսված չակերտը չի փակվում:";
        QTest::newRow("too many rows") << QByteArray("1\n2\n3\n4\n") << "Աղյուսակում 3-ից ավելի լրացված տողեր կան:";
        QTest::newRow("a column too far")
            << QByteArray("1,2,3,4,5\n") << "Աղյուսակում լրացված բջիջ կա 4-րդ սյունակից հետո:";
        // Empty cells to the right cost nothing.
        QTest::newRow("too many cells") << QByteArray("1,2,3\n1,2,3\n1,2,3,4\n")
                                        << "Աղյուսակում 9-ից ավելի բջիջներ կան:";
        QTest::newRow("a long cell") << QByteArray("123456789\n") << "1-րդ տողի բջիջում 8-ից ավելի նշաններ կան:";
        // The commas enclose no filled cell, so only the size in bytes can cause the refusal.
        QTest::newRow("too large") << QByteArray(201, ',') << "Ֆայլը չափազանց մեծ է (201 բայթ, առավելագույնը՝ 200):";
    }
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        SpreadsheetLimits small;
        small.rows = 3;
        small.columns = 4;
        small.cells = 9;
        small.cellCharacters = 8;
        small.fileBytes = 200;
        // std::nullopt leaves the encoding to detection, as when the argument is omitted.
        const CsvReading reading = readCsv(bytes, {}, std::nullopt, small);
        QCOMPARE(reading.book.refusal, refusal);
        QVERIFY(reading.book.sheets.isEmpty());
    }

    // Separators alone: many empty fields, none stored.
    void emptyFieldsCostNothing()
    {
        // The commas form row 1 and the 5000 line ends after it are rows 2 to 5001, so "x" stands
        // in row 5002. It is the only row stored.
        const QByteArray bytes = QByteArray(1000000, ',') + "\n" + QByteArray(5000, '\n') + "x";
        const CsvReading reading = readCsv(bytes, {});
        QVERIFY2(reading.book.ok(), qPrintable(reading.book.refusal));
        QCOMPARE(rowTexts(reading.book.sheets.front()), QStringList {"5002: x"});
    }
};

QTEST_MAIN(TestCsvReader)
#include "tst_csvreader.moc"
