/*
 * Turns the content entry of an ODS package into sheets by streaming its XML once, without
 * building a tree. OdsReader::read meets tables and rows and hands each row to readRow, which
 * gathers its cells through cellText and places them with placeRow in the SheetBuilder. The
 * builder holds the sheets and the bounds, and its refusal ends the loop. Since the methods share
 * one forward-only XML reader, each must consume exactly the element it was called on.
 */
#include "spreadsheet/odsreader.h"

#include "spreadsheet/sheetbuilder.h"
#include "spreadsheet/sheetmessages.h"
#include "spreadsheet/xmlreading.h"
#include "spreadsheet/zippackage.h"

#include <QList>
#include <algorithm>

using XmlReading::attribute;

namespace {

const QString contentEntry = QStringLiteral("content.xml");

// A repeat count as the file gives it; a missing, zero or unreadable one is 1, and none is
// taken beyond a bound no sheet reaches, so that sums of them stay far from overflowing.
qint64 repeatCount(const QXmlStreamReader& xml, QStringView localName)
{
    // 5000000000 comes out as 2147483648, while a number too long for qint64 fails to parse and
    // counts as 1.
    constexpr qint64 ceiling = qint64(1) << 31;
    const QString text = attribute(xml, localName);
    bool number = false;
    const qint64 count = text.toLongLong(&number);
    return number && count > 0 ? std::min(count, ceiling) : 1;
}

// Serves one read: m_row and the builder carry state from row to row, and take() moves the sheets
// out.
class OdsReader
{
public:
    explicit OdsReader(const SpreadsheetLimits& limits)
        : m_limits(limits)
        , m_builder(limits)
    {
    }

    Spreadsheet read(QByteArrayView bytes)
    {
        const ZipPackage package(bytes, m_limits);
        if (!package.refusal().isEmpty())
            return {{}, package.refusal()};
        const ZipPackage::Entry content = package.entry(contentEntry);
        if (!content.refusal.isEmpty())
            return {{}, content.refusal};
        if (!content.found)
            return {{}, SheetMessage::missingEntry(contentEntry)};
        QXmlStreamReader xml(content.bytes);
        while (!xml.atEnd() && m_builder.refusal().isEmpty()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // Names are compared without their namespace prefix.
            if (xml.name() == u"table") {
                // Each table numbers its rows from 1 again; a refusal by startSheet is seen by the
                // loop condition.
                m_row = 1;
                m_builder.startSheet(attribute(xml, u"name"));
            } else if (xml.name() == u"table-row") {
                readRow(xml);
            } else if (xml.name() == u"annotation" || xml.name() == u"shapes") {
                // Comments and drawings can hold elements of their own, which must not be taken
                // for rows or tables of the sheet.
                xml.skipCurrentElement();
            }
        }
        // The builder's refusal stops the loop in the middle of the document, so it is asked
        // before the XML error.
        if (!m_builder.refusal().isEmpty())
            return {{}, m_builder.refusal()};
        if (xml.hasError())
            return {{}, SheetMessage::damagedEntry(contentEntry, xml.errorString())};
        return m_builder.take();
    }

private:
    // A run of equal neighbouring cells, stored once with its length.
    struct Cell
    {
        QString text;
        qint64 repeated = 1;
    };

    // Collects the whole row before placing any of it, because the repeat count applies to all its
    // cells and only the end of the row shows whether it has text. A cell of text, then empty runs
    // of 3 and 2, then another text are held as three entries, and the last text lands in column
    // 7.
    void readRow(QXmlStreamReader& xml)
    {
        const qint64 rowsRepeated = repeatCount(xml, u"number-rows-repeated");
        QList<Cell> cells;
        bool hasText = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"table-cell" || xml.name() == u"covered-table-cell") {
                const qint64 repeated = repeatCount(xml, u"number-columns-repeated");
                Cell cell {cellText(xml), repeated};
                hasText = hasText || !cell.text.isEmpty();
                // Empty cells are kept only as a count, so that a long run of them costs nothing.
                if (!cells.isEmpty() && cell.text.isEmpty() && cells.last().text.isEmpty())
                    cells.last().repeated += cell.repeated;
                else
                    cells.append(std::move(cell));
            } else {
                xml.skipCurrentElement();
            }
        }
        // An empty row only moves on, however often it is repeated.
        const qint64 times = hasText ? rowsRepeated : 0;
        // A huge repeat count ends early for a row with text, since placeRow returns false as soon
        // as the builder reaches a bound.
        for (qint64 copy = 0; copy < times; ++copy) {
            if (!placeRow(cells, m_row + copy))
                return;
        }
        // Empty rows count here too: after one repeated 10 times at row 4, the next row is 14.
        m_row += rowsRepeated;
    }

    bool placeRow(const QList<Cell>& cells, qint64 row)
    {
        qint64 column = 1;
        for (const Cell& cell : cells) {
            // Empty runs set no cell but still move the column on below.
            const qint64 times = cell.text.isEmpty() ? 0 : cell.repeated;
            for (qint64 copy = 0; copy < times; ++copy) {
                if (!m_builder.setCell(row, column + copy, cell.text))
                    return false;
            }
            column += cell.repeated;
        }
        return true;
    }

    // The attributes are read before the cell's content moves the reader on.
    QString cellText(QXmlStreamReader& xml)
    {
        const QString type = attribute(xml, u"value-type");
        QString value;
        // The typed value is preferred to the displayed paragraphs, which follow the cell's
        // format: 1234.5 may be shown rounded or with a currency sign. Other types, and typed
        // cells without the attribute, fall back to the paragraphs. For dates, the first 10
        // characters drop the time: 2024-03-05T10:00:00 gives 2024-03-05.
        if (type == u"float" || type == u"percentage" || type == u"currency")
            value = attribute(xml, u"value");
        else if (type == u"date")
            value = attribute(xml, u"date-value").left(10);
        else if (type == u"boolean")
            value = attribute(xml, u"boolean-value");
        QStringList paragraphs;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"p")
                paragraphs.append(paragraphText(xml, m_limits.cellCharacters));
            else
                xml.skipCurrentElement();
        }
        return value.isEmpty() ? paragraphs.join(QLatin1Char('\n')) : value;
    }

    // Spaces written as a count (text:s) are bounded with the rest: a few bytes of the file
    // could otherwise stand for a great many characters.
    static QString paragraphText(QXmlStreamReader& xml, qint64 limit)
    {
        // The callback returns true for an element it has consumed, and false, with the reader not
        // moved, for one it leaves to elementText.
        return XmlReading::elementText(xml, limit, [limit](QXmlStreamReader& reader, QString& text) {
            if (reader.name() == u"s") {
                // Leaves room for one character past the limit, so that an overlong text can still
                // be told from one that just fits. With a limit of 32767 and 5 characters held, a
                // count of 1000000 adds 32763 spaces, making 32768. The lower bound of 0 keeps the
                // count from going negative.
                const qint64 room = std::max<qint64>(0, limit + 1 - text.size());
                text += QString(qsizetype(std::min(repeatCount(reader, u"c"), room)), QLatin1Char(' '));
            } else if (reader.name() == u"tab") {
                text += QLatin1Char('\t');
            } else if (reader.name() == u"line-break") {
                text += QLatin1Char('\n');
            } else if (reader.name() != u"annotation" && reader.name() != u"note") {
                return false;
            }
            reader.skipCurrentElement();
            return true;
        });
    }

    SpreadsheetLimits m_limits;
    SheetBuilder m_builder;
    qint64 m_row = 1;
};

} // namespace

Spreadsheet readOds(QByteArrayView bytes, const SpreadsheetLimits& limits)
{
    if (bytes.size() > limits.fileBytes)
        return {{}, SheetMessage::tooLarge(bytes.size(), limits.fileBytes)};
    return OdsReader(limits).read(bytes);
}
