/*
 * Checks how OpenDocument spreadsheets become numbered rows of cells. Most tests write a few rows
 * of XML by hand, which table(), content() and package() wrap into a complete ZIP package in
 * memory for readOds(); one test reads a saved file through readSpreadsheetFile(). rowTexts()
 * turns a sheet into strings for the comparison. Much of the testing concerns repeat counts, since
 * a few bytes of XML can stand for a billion cells: empty repeats must only advance the position,
 * and filled ones must stop at a limit.
 */
#include "sheetcompare.h"
#include "spreadsheet/odsreader.h"
#include "spreadsheet/spreadsheetfile.h"
#include "support/zipwriter.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// The rows written by the tests use the prefixes office, table and text. They must be declared
// here on the root element, or the parser would reject the document.
QByteArray content(const QByteArray& tables)
{
    return "<?xml version='1.0'?><office:document-content"
           " xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0'"
           " xmlns:table='urn:oasis:names:tc:opendocument:xmlns:table:1.0'"
           " xmlns:text='urn:oasis:names:tc:opendocument:xmlns:text:1.0'>"
           "<office:body><office:spreadsheet>"
        + tables + "</office:spreadsheet></office:body></office:document-content>";
}

// The mimetype entry comes first, as the OpenDocument format requires.
QByteArray package(const QByteArray& tables)
{
    return zipPackage(
        {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content(tables)}});
}

// The column element describes 1024 columns but holds no cells, so it must add nothing to the
// rows. The name and the rows go into the XML as they are, without escaping.
QByteArray table(const QByteArray& rows, const QByteArray& name = "Sheet1")
{
    return "<table:table table:name='" + name + "'><table:table-column table:number-columns-repeated='1024'/>" + rows
        + "</table:table>";
}

// The text isn't escaped, so it must not contain "<" or "&".
QByteArray text(const QByteArray& text)
{
    return "<table:table-cell office:value-type='string'><text:p>" + text + "</text:p></table:table-cell>";
}

} // namespace

// Spreadsheets in the OpenDocument format, made by hand and saved by LibreOffice.
class TestOdsReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cells_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("expected");
        // The stored value counts, not the text shown in the cell: 12.5 rather than "12,50". A
        // date with a time keeps only its date, so 2016-02-29T10:30:00 reads as 2016-02-29.
        QTest::newRow("texts, numbers, dates")
            << QByteArray("<table:table-row>" + text("Անի")
                          + "<table:table-cell office:value-type='float' office:value='12.5'><text:p>12,50</text:p>"
                            "</table:table-cell>"
                            "<table:table-cell office:value-type='date' office:date-value='2015-03-05'>"
                            "<text:p>05.03.15</text:p></table:table-cell>"
                            "<table:table-cell office:value-type='date' office:date-value='2016-02-29T10:30:00'>"
                            "<text:p>x</text:p></table:table-cell></table:table-row>")
            << QStringList {"1: Անի|12.5|2015-03-05|2016-02-29"};
        // text:s with a count of 3 stands for three spaces, the text of a span joins its
        // surroundings, and both a line break and a second paragraph start a new line. The note
        // has a text:p of its own inside the cell, which must not be taken for cell text.
        QTest::newRow("spaces, spans, line breaks, a note left out")
            << QByteArray("<table:table-row><table:table-cell><text:p>a<text:s text:c='3'/>b<text:span>c</text:span>"
                          "<text:line-break/>d</text:p><text:p>e</text:p>"
                          "<office:annotation><text:p>note</text:p></office:annotation></table:table-cell>"
                          "</table:table-row>")
            << QStringList {"1: a   bc\nd\ne"};
        // The first element fills rows 1 and 2 with x, two empty cells and y twice. The three
        // empty rows take the numbers 3 to 5, so the last one is row 6. Its covered cell, hidden
        // under a merged one, still takes up a column, which puts z in the second.
        QTest::newRow("repeated rows and columns")
            << QByteArray("<table:table-row table:number-rows-repeated='2'>" + text("x")
                          + "<table:table-cell table:number-columns-repeated='2'/>"
                            "<table:table-cell table:number-columns-repeated='2' office:value-type='string'>"
                            "<text:p>y</text:p></table:table-cell></table:table-row>"
                            "<table:table-row table:number-rows-repeated='3'><table:table-cell/></table:table-row>"
                          + "<table:table-row><table:covered-table-cell/>" + text("z") + "</table:table-row>")
            << QStringList {"1: x|||y|y", "2: x|||y|y", "6: |z"};
        // What LibreOffice writes at the end of every sheet: a million empty rows of 1024 cells.
        QTest::newRow("a sheet's empty remainder")
            << QByteArray("<table:table-row>" + text("a")
                          + "<table:table-cell table:number-columns-repeated='1023'/></table:table-row>"
                            "<table:table-row table:number-rows-repeated='1048575'>"
                            "<table:table-cell table:number-columns-repeated='1024'/></table:table-row>")
            << QStringList {"1: a"};
    }
    void cells()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, expected);
        const Spreadsheet book = readOds(package(table(rows)));
        QVERIFY2(book.ok(), qPrintable(book.refusal));
        QCOMPARE(book.sheets.size(), 1);
        QCOMPARE(rowTexts(book.sheets.front()), expected);
    }

    void severalSheets()
    {
        // The sheets must come in the order of the document, each with its own name and rows.
        const Spreadsheet book
            = readOds(package(table("<table:table-row>" + text("a") + "</table:table-row>", "Առաջին")
                              + table("<table:table-row>" + text("b") + "</table:table-row>", "Երկրորդ")));
        QVERIFY2(book.ok(), qPrintable(book.refusal));
        QCOMPARE(book.sheets.size(), 2);
        QCOMPARE(book.sheets[0].name, QStringLiteral("Առաջին"));
        QCOMPARE(book.sheets[1].name, QStringLiteral("Երկրորդ"));
        QCOMPARE(rowTexts(book.sheets[1]), QStringList {"1: b"});
    }

    void savedByLibreOffice()
    {
        const SpreadsheetFile read
            = readSpreadsheetFile(QStringLiteral(PELORIN_TEST_DATA_DIR "/spreadsheets/students.ods"));
        QVERIFY2(read.book.ok(), qPrintable(read.book.refusal));
        QCOMPARE(read.book.sheets.size(), 2);
        QCOMPARE(read.book.sheets[0].name, QStringLiteral("Աշակերտներ"));
        // Rows 4 and 5 hold nothing and are left out, but the next row keeps its number 6. The
        // missing patronymic in row 3 stays as an empty cell, so the cells after it don't move to
        // the left.
        QCOMPARE(rowTexts(read.book.sheets[0]),
                 (QStringList {"1: №|Ազգանուն|Անուն|Հայրանուն|Սեռ|Ծննդյան ամսաթիվ|Դասարան",
                               "2: 1|Սարգսյան|Անի|Արամի|իգ|2015-03-05|5Ա", "3: 2|Պողոսյան|Դավիթ||ար|2016-02-29|5 Ա",
                               "6: 3|Հովհաննիսյան|Մարո|Վարդանի|Ի|1900-01-01|12.5"}));
        QCOMPARE(rowTexts(read.book.sheets[1]), QStringList {"1: Ազգանուն|||Անուն"});
    }

    // Repeat counts of a billion cost neither memory nor time while they are empty, and are
    // refused at the bound once they hold text.
    void hostileRepeats_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("refusal");
        // The empty cells alone would pass. The refusal comes from the text after them, which
        // stands in column 1000000001.
        QTest::newRow("empty columns") << QByteArray("<table:table-row><table:table-cell table:number-columns-repeated="
                                                     "'1000000000'/>"
                                                     + text("a") + "</table:table-row>")
                                       << "Աղյուսակում լրացված բջիջ կա 1024-րդ սյունակից հետո:";
        // Here the repeated cell itself holds text, so the reader must stop at column 1024 instead
        // of making a billion copies.
        QTest::newRow("full columns") << QByteArray(
            "<table:table-row><table:table-cell table:number-columns-repeated='1000000000' "
            "office:value-type='string'><text:p>a</text:p></table:table-cell></table:table-row>")
                                      << "Աղյուսակում լրացված բջիջ կա 1024-րդ սյունակից հետո:";
        // The bound on filled rows, 100000, is reached long before the last possible row number,
        // 1048576.
        QTest::newRow("full rows") << QByteArray("<table:table-row table:number-rows-repeated='1000000000'>" + text("a")
                                                 + "</table:table-row>")
                                   << "Աղյուսակում 100000-ից ավելի լրացված տողեր կան:";
        // Only one row is filled, so the bound on their number doesn't apply. What refuses the
        // sheet is the position of the text, row 1000000001.
        QTest::newRow("empty rows, then text") << QByteArray("<table:table-row table:number-rows-repeated='1000000000'>"
                                                             "<table:table-cell/></table:table-row><table:table-row>"
                                                             + text("a") + "</table:table-row>")
                                               << "Աղյուսակում լրացված բջիջ կա 1048576-րդ տողից հետո:";
        // 2000 rows and 1000 columns are each within their own limits, but together they make
        // 2000000 cells, twice the limit.
        QTest::newRow("many cells") << QByteArray("<table:table-row table:number-rows-repeated='2000'>"
                                                  "<table:table-cell table:number-columns-repeated='1000' "
                                                  "office:value-type='string'><text:p>a</text:p></table:table-cell>"
                                                  "</table:table-row>")
                                    << "Աղյուսակում 1000000-ից ավելի բջիջներ կան:";
        // A count can also swell a single cell, so the limit on characters must hold for counted
        // spaces as it does for written text.
        QTest::newRow("counted spaces") << QByteArray("<table:table-row><table:table-cell><text:p><text:s "
                                                      "text:c='1000000000'/></text:p></table:table-cell>"
                                                      "</table:table-row>")
                                        << "1-րդ տողի բջիջում 32767-ից ավելի նշաններ կան:";
    }
    void hostileRepeats()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QString, refusal);
        QElapsedTimer timer;
        timer.start();
        const Spreadsheet book = readOds(package(table(rows)));
        QCOMPARE(book.refusal, refusal);
        // A refusal must not leave behind the part of the sheet read before the limit was reached.
        QVERIFY(book.sheets.isEmpty());
        // Repeats walked one by one would take minutes; the margin is for sanitizer builds on a busy machine.
        QVERIFY2(timer.elapsed() < 10'000, qPrintable(QString::number(timer.elapsed())));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no content") << zipPackage({{"mimetype", "x"}})
                                    << "Աղյուսակում բացակայում է «content.xml» մասը:";
        // The words in parentheses are the XML parser's own message, passed on untranslated, so
        // this row depends on the parser's wording. The package has no mimetype entry, yet the
        // refusal concerns the XML, so the reader gets as far as the content without one.
        QTest::newRow("broken XML") << zipPackage({{"content.xml", "<a><b></a>"}})
                                    << "Աղյուսակի «content.xml» մասը վնասված է (Opening and ending tag mismatch.):";
        // The bytes aren't a ZIP package at all, so the refusal comes before any part is looked
        // for.
        QTest::newRow("plain text") << QByteArray("Ազգանուն,Անուն")
                                    << "Ֆայլը ZIP փաթեթ չէ. այն XLSX կամ ODS աղյուսակ չէ:";
    }
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QCOMPARE(readOds(bytes).refusal, refusal);
    }
};

QTEST_MAIN(TestOdsReader)
#include "tst_odsreader.moc"
