/*
 * Builds small XLSX packages in memory, feeds them to readXlsx and compares the sheets or the
 * refusal that come back with expected texts. package() joins a test's sheet XML with fixed
 * relationships, styles and shared strings, so the style and string numbers in the test cells are
 * indexes into those constants and change meaning if their order changes. Two workbooks on disk go
 * through readSpreadsheetFile instead. Refusals are compared as whole Armenian messages, so new
 * wording in the reader has to be repeated here.
 */
#include "sheetcompare.h"
#include "spreadsheet/spreadsheetfile.h"
#include "spreadsheet/xlsxreader.h"
#include "support/zipwriter.h"

#include <QTest>

namespace {

// The first target is relative to the xl folder, the second absolute from the package root. Both
// must resolve to the sheet entries that package() writes.
const QByteArray relations = "<?xml version='1.0'?>\n"
                             "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>\n"
                             "<Relationship Id='rId1' Type='worksheet' Target='worksheets/sheet1.xml'/>\n"
                             "<Relationship Id='rId2' Type='worksheet' Target='/xl/worksheets/sheet2.xml'/>\n"
                             "</Relationships>";

// The r:id values must match the Ids in relations, since they tie a sheet's name to its XML. The
// properties are raw XML placed ahead of the sheets; the date tests use them to switch to the 1904
// system.
QByteArray workbook(const QByteArray& properties = {})
{
    return "<?xml version='1.0'?>\n"
           "<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'\n"
           " xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>"
        + properties
        + "<sheets><sheet name='First' sheetId='1' r:id='rId1'/><sheet name='Second' sheetId='2' r:id='rId2'/>\n"
          "</sheets></workbook>";
}

// The rows are pasted in unescaped, so a test can also pass malformed XML. An empty array gives a
// valid sheet without rows.
QByteArray worksheet(const QByteArray& rows)
{
    return "<?xml version='1.0'?><worksheet "
           "xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData>"
        + rows + "</sheetData></worksheet>";
}

// A cell's s attribute counts the entries of cellXfs from 0: s='1' is the built-in date format 14,
// s='2' the custom date 164, s='3' format 165, whose d and y stand inside a quoted literal and so
// make no date. The xf under cellStyleXfs must not be counted: with it, s='3' would land on 164
// and the number 42 would turn into a date.
const QByteArray styles
    = "<?xml version='1.0'?>\n"
      "<styleSheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'>\n"
      "<numFmts count='2'><numFmt numFmtId='164' formatCode='dd\\.mm\\.yyyy'/><numFmt numFmtId='165' "
      "formatCode='&quot;day&quot;0'/></numFmts>\n"
      "<cellStyleXfs count='1'><xf numFmtId='14'/></cellStyleXfs>\n"
      "<cellXfs count='4'><xf numFmtId='0'/><xf numFmtId='14'/><xf numFmtId='164'/><xf numFmtId='165'/></cellXfs>\n"
      "</styleSheet>";

// Cells address these entries by position from 0. Entry 1 is split into two runs that must be
// joined, while its phonetic rPh text must stay out. The last valid index is 2; the refusal tests
// ask for 3.
const QByteArray sharedStrings
    = "<?xml version='1.0'?>\n"
      "<sst xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' count='3' uniqueCount='3'>\n"
      "<si><t>Ազգանուն</t></si>\n"
      "<si><r><rPr><b/></rPr><t>Սարգս</t></r><r><t xml:space='preserve'>յան</t></r><rPh><t>ignored</t></rPh></si>\n"
      "<si><t/></si>\n"
      "</sst>";

// A caller that passes only the first sheet still gets a book of two sheets, the second one empty.
QByteArray package(const QByteArray& sheet1, const QByteArray& sheet2 = worksheet({}),
                   const QByteArray& book = workbook())
{
    return zipPackage({{"xl/workbook.xml", book},
                       {"xl/_rels/workbook.xml.rels", relations},
                       {"xl/styles.xml", styles},
                       {"xl/sharedStrings.xml", sharedStrings},
                       {"xl/worksheets/sheet1.xml", sheet1},
                       {"xl/worksheets/sheet2.xml", sheet2}});
}

} // namespace

// Workbooks made by hand entry by entry, and workbooks saved by LibreOffice.
class TestXlsxReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An expected text is the row's number, a colon and the cells joined by bars, with nothing
    // between two bars where a cell is empty or absent.
    void cells_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QByteArray>("properties");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("shared strings, rich text, an empty one")
            << QByteArray("<row r='1'><c r='A1' t='s'><v>0</v></c><c r='B1' t='s'><v>1</v></c>"
                          "<c r='C1' t='s'><v>2</v></c><c r='D1' t='s'><v>0</v></c></row>")
            << QByteArray() << QStringList {"1: Ազգանուն|Սարգսյան||Ազգանուն"};
        // B2 has both a formula and its stored result; only the result may reach the text, not
        // "A2".
        QTest::newRow("inline strings and formula text")
            << QByteArray("<row r='2'><c r='A2' t='inlineStr'><is><t>Անի</t></is></c>"
                          "<c r='B2' t='str'><f>A2</f><v>Անի</v></c></row>")
            << QByteArray() << QStringList {"2: Անի|Անի"};
        QTest::newRow("numbers as written, a number format that is no date")
            << QByteArray("<row r='1'><c r='A1'><v>5</v></c><c r='B1' t='n'><v>12.5</v></c>"
                          "<c r='C1' s='3'><v>42</v></c><c r='D1' t='b'><v>1</v></c></row>")
            << QByteArray() << QStringList {"1: 5|12.5|42|1"};
        // The 1900 system counts a February 29 that never existed, as serial 60. One fixed offset
        // therefore cannot serve both sides of it: 59 is February 28 and 61 is March 1. QDate
        // cannot hold the false day either. The .75 in 42429.75 is a time of day, 18:00, and is
        // dropped.
        QTest::newRow("dates in the 1900 system")
            << QByteArray("<row r='1'><c r='A1' s='1'><v>42068</v></c><c r='B1' s='2'><v>42429.75</v></c>"
                          "<c r='C1' s='1'><v>1</v></c><c r='D1' s='1'><v>59</v></c><c r='E1' s='1'><v>60</v></c>"
                          "<c r='F1' s='1'><v>61</v></c></row>")
            << QByteArray() << QStringList {"1: 2015-03-05|2016-02-29|1900-01-01|1900-02-28|1900-02-29|1900-03-01"};
        // Serial 0 is the first day here, and the count lies 1462 days behind the 1900 system:
        // 40606 + 1462 = 42068, the same 2015-03-05 as in the case above.
        QTest::newRow("dates in the 1904 system")
            << QByteArray("<row r='1'><c r='A1' s='1'><v>40606</v></c><c r='B1' s='2'><v>0</v></c></row>")
            << QByteArray("<workbookPr date1904='1'/>") << QStringList {"1: 2015-03-05|1904-01-01"};
        // The cell has no style, so its type alone marks it as a date; the time part is cut off.
        QTest::newRow("a date cell of ISO text")
            << QByteArray("<row r='1'><c r='A1' t='d'><v>2015-03-05T00:00:00</v></c></row>") << QByteArray()
            << QStringList {"1: 2015-03-05"};
        // Row 3 precedes row 1 and C3 precedes A3 in the XML, yet the result is in sheet order.
        // Row 5 is empty and left out but still moves the count, so the row without a number
        // becomes 6. Its cells without references fill columns A and B.
        QTest::newRow("empty cells, gaps, rows out of order, no references")
            << QByteArray("<row r='3'><c r='C3'><v>c</v></c><c r='A3' t='inlineStr'><is><t>a</t></is></c></row>"
                          "<row r='1'><c r='B1'/><c r='D1' t='inlineStr'><is><t>d</t></is></c></row>"
                          "<row r='5'/><row><c t='inlineStr'><is><t>x</t></is></c><c><v>7</v></c></row>")
            << QByteArray() << QStringList {"1: |||d", "3: a||c", "6: x|7"};
    }
    void cells()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QByteArray, properties);
        QFETCH(QStringList, expected);
        const Spreadsheet book = readXlsx(package(worksheet(rows), worksheet({}), workbook(properties)));
        // A failed check leaves the function, so the sheets are not indexed after a refusal, and
        // the refusal text is printed.
        QVERIFY2(book.ok(), qPrintable(book.refusal));
        QCOMPARE(book.sheets.size(), 2);
        QCOMPARE(book.sheets[0].name, QStringLiteral("First"));
        QCOMPARE(rowTexts(book.sheets[0]), expected);
    }

    // The second sheet is reached through the absolute target. Its only cell is B4, so the row
    // keeps the number 4 and gets an empty first column.
    void severalSheets()
    {
        const Spreadsheet book
            = readXlsx(package(worksheet("<row r='1'><c r='A1' t='s'><v>0</v></c></row>"),
                               worksheet("<row r='4'><c r='B4' t='inlineStr'><is><t>Բ</t></is></c></row>")));
        QVERIFY2(book.ok(), qPrintable(book.refusal));
        QCOMPARE(book.sheets.size(), 2);
        QCOMPARE(book.sheets[1].name, QStringLiteral("Second"));
        QCOMPARE(rowTexts(book.sheets[0]), QStringList {"1: Ազգանուն"});
        QCOMPARE(rowTexts(book.sheets[1]), QStringList {"4: |Բ"});
    }

    void savedByLibreOffice_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("1900 system") << "students.xlsx";
        QTest::newRow("1904 system") << "students-1904.xlsx";
    }
    // Both files are held to the same expected rows, so the date system a workbook was saved with
    // must not show in the result.
    void savedByLibreOffice()
    {
        QFETCH(QString, file);
        const SpreadsheetFile read = readSpreadsheetFile(QStringLiteral(PELORIN_TEST_DATA_DIR "/spreadsheets/") + file);
        QVERIFY2(read.book.ok(), qPrintable(read.book.refusal));
        QVERIFY(!read.encoding);
        QCOMPARE(read.book.sheets.size(), 2);
        QCOMPARE(read.book.sheets[0].name, QStringLiteral("Աշակերտներ"));
        const QStringList rows = rowTexts(read.book.sheets[0]);
        // The classes "5Ա" and "5 Ա" differ only by a space, which must survive the reading.
        QCOMPARE(rows.mid(0, 3),
                 (QStringList {"1: №|Ազգանուն|Անուն|Հայրանուն|Սեռ|Ծննդյան ամսաթիվ|Դասարան",
                               "2: 1|Սարգսյան|Անի|Արամի|իգ|2015-03-05|5Ա", "3: 2|Պողոսյան|Դավիթ||ար|2016-02-29|5 Ա"}));
        // The fourth text is numbered 6, so rows 4 and 5 do not appear in the result. The size is
        // checked before rows[3] is used.
        QCOMPARE(rows.size(), 4);
        QVERIFY2(rows[3].startsWith(QStringLiteral("6: 3|Հովհաննիսյան|Մարո|Վարդանի|Ի|")), qPrintable(rows[3]));
        QVERIFY2(rows[3].endsWith(QStringLiteral("|12.5")), qPrintable(rows[3]));
        QCOMPARE(rowTexts(read.book.sheets[1]), QStringList {"1: Ազգանուն|||Անուն"});
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");
        // The bytes begin with the signature of a ZIP local header, which must not be enough to
        // pass for an archive.
        QTest::newRow("not a package") << QByteArray("PK\x03\x04 not really")
                                       << "Ֆայլը ZIP փաթեթ չէ. այն XLSX կամ ODS աղյուսակ չէ:";
        QTest::newRow("no workbook") << zipPackage({{"xl/other.xml", "<a/>"}})
                                     << "Աղյուսակում բացակայում է «xl/workbook.xml» մասը:";
        // Styles and shared strings are absent as well, but the refusal must name the sheet.
        QTest::newRow("a sheet missing") << zipPackage(
            {{"xl/workbook.xml", workbook()}, {"xl/_rels/workbook.xml.rels", relations}})
                                         << "Աղյուսակում բացակայում է «xl/worksheets/sheet1.xml» մասը:";
        // The text in parentheses is QXmlStreamReader's own message, so this case also depends on
        // Qt's wording.
        QTest::newRow("broken XML") << package(worksheet("<row><c><v>1</v></row>"))
                                    << "Աղյուսակի «xl/worksheets/sheet1.xml» մասը վնասված է (Opening and ending tag "
                                       "mismatch.):";
        QTest::newRow("no such shared string") << package(worksheet("<row r='1'><c r='A1' t='s'><v>3</v></c></row>"))
                                               << "Աղյուսակի «sharedStrings.xml» մասը վնասված է (no shared string 3):";
        // The cell has no reference, so the row's own number, one past the last allowed, has to
        // trigger the refusal.
        QTest::newRow("a row too far") << package(worksheet("<row r='1048577'><c><v>1</v></c></row>"))
                                       << "Աղյուսակում լրացված բջիջ կա 1048576-րդ տողից հետո:";
        // Column letters are base 26 digits with A as 1: AMK is 1 * 676 + 13 * 26 + 11 = 1025, one
        // past the limit.
        QTest::newRow("a column too far") << package(worksheet("<row r='1'><c r='AMK1'><v>1</v></c></row>"))
                                          << "Աղյուսակում լրացված բջիջ կա 1024-րդ սյունակից հետո:";
        // So many letters exceed a 64-bit number. The reader must refuse before the value wraps,
        // as a wrapped one could fall back into the valid range.
        QTest::newRow("a column reference beyond any number")
            << package(worksheet("<row r='1'><c r='ZZZZZZZZZZZZZZZZZZZZ1'><v>1</v></c></row>"))
            << "Աղյուսակում լրացված բջիջ կա 1024-րդ սյունակից հետո:";
        // An entity that expands a thousand times over is not followed.
        QTest::newRow("entity expansion")
            << package("<?xml version='1.0'?><!DOCTYPE w [<!ENTITY a 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa'>"
                       "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
                       "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>]>"
                       "<w><sheetData><row><c t='inlineStr'><is><t>&c;&c;&c;&c;&c;&c;&c;&c;</t></is></c></row>"
                       "</sheetData></w>")
            << "Աղյուսակի «xl/worksheets/sheet1.xml» մասը վնասված է (Entity expands to more characters than the "
               "entity expansion limit.):";
    }
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        const Spreadsheet book = readXlsx(bytes);
        QCOMPARE(book.refusal, refusal);
        // A refused book must carry no sheets, so a caller cannot take partly read data for a
        // result.
        QVERIFY(book.sheets.isEmpty());
    }

    void limits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");
        const QByteArray tenRows
            = worksheet(QByteArray("<row><c t='inlineStr'><is><t>x</t></is></c></row>").repeated(10));
        // The 5000 spaces alone exceed the 4096 bytes set in limits(), however small the packed
        // entry is. The other entries have to stay below that size for this sheet to be the one
        // named.
        QTest::newRow("an entry too large when unpacked")
            << package(worksheet(QByteArray("<row><c t='inlineStr'><is><t>") + QByteArray(5000, ' ')
                                 + "x</t></is></c></row>"))
            << "Աղյուսակի «xl/worksheets/sheet1.xml» մասը բացված ավելի մեծ է, քան 4096 բայթ:";
        QTest::newRow("too many rows") << package(tenRows) << "Աղյուսակում 5-ից ավելի լրացված տողեր կան:";
        QTest::newRow("too many rows in all sheets") << package(
            worksheet(QByteArray("<row r='1'><c r='A1' t='inlineStr'><is><t>x</t></is></c></row>").repeated(1)),
            tenRows) << "Աղյուսակում 5-ից ավելի լրացված տողեր կան:";
        // These 21 entries are one over the limit of 20. None of them is a workbook, so the count
        // must be checked before parts are looked up, or the refusal would be about the missing
        // workbook.
        QTest::newRow("too many entries") << zipPackage([] {
            QList<QPair<QString, QByteArray>> entries;
            for (int i = 0; i < 21; ++i)
                entries.append({QStringLiteral("entry%1").arg(i), "x"});
            return entries;
        }()) << "Փաթեթում չափազանց շատ ֆայլեր կան:";
    }
    void limits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        // Lowered limits let small inputs trip them. package() writes six entries, so the limit of
        // 20 leaves the size and row cases to fail for their own reasons.
        SpreadsheetLimits small;
        small.entryBytes = 4096;
        small.rows = 5;
        small.archiveEntries = 20;
        QCOMPARE(readXlsx(bytes, small).refusal, refusal);
    }
};

QTEST_MAIN(TestXlsxReader)
#include "tst_xlsxreader.moc"
