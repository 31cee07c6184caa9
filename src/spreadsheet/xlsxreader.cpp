/*
 * Reads an XLSX package entry by entry and joins what it spreads over several of them. The
 * workbook gives the sheets' names and order, and the relations say which entry holds each sheet.
 * Shared strings and styles are loaded before any sheet, because cellValue looks cells up in them
 * by index. Failures of the package or its XML gather in m_refusal and passed bounds in the
 * SheetBuilder; read returns no sheets if either has a reason.
 */
#include "spreadsheet/xlsxreader.h"

#include "spreadsheet/serialdate.h"
#include "spreadsheet/sheetbuilder.h"
#include "spreadsheet/sheetmessages.h"
#include "spreadsheet/xmlreading.h"
#include "spreadsheet/zippackage.h"

#include <QHash>
#include <QList>
#include <limits>

using XmlReading::attribute;
using XmlReading::elementText;

namespace {

const QString workbookEntry = QStringLiteral("xl/workbook.xml");
const QString relationsEntry = QStringLiteral("xl/_rels/workbook.xml.rels");
const QString sharedStringsEntry = QStringLiteral("xl/sharedStrings.xml");
const QString stylesEntry = QStringLiteral("xl/styles.xml");

// relation is the key under which readRelations stores the path of the sheet's entry.
struct SheetEntry
{
    QString name;
    QString relation;
};

// dates applies to the whole workbook, so it is handed on to every sheet.
struct Workbook
{
    QList<SheetEntry> sheets;
    DateSystem dates = DateSystem::From1900;
};

// The whole workbook's refusal, or empty.
class XlsxReader
{
public:
    XlsxReader(QByteArrayView bytes, const SpreadsheetLimits& limits)
        : m_package(bytes, limits)
        , m_limits(limits)
        , m_builder(limits)
    {
    }

    Spreadsheet read()
    {
        if (!m_package.refusal().isEmpty())
            return {{}, m_package.refusal()};
        QByteArray workbook;
        QByteArray relations;
        if (!load(workbookEntry, workbook, true) || !load(relationsEntry, relations, true))
            return {{}, m_refusal};
        // Both parsers return what they have even after an XML error; the error itself is in
        // m_refusal, which is checked before anything more is loaded.
        const Workbook book = readWorkbook(workbook);
        const QHash<QString, QString> targets = readRelations(relations);
        QByteArray entry;
        // A workbook may do without shared strings or styles, so these entries are not required,
        // and a missing one is no refusal.
        if (m_refusal.isEmpty() && load(sharedStringsEntry, entry, false) && !entry.isEmpty())
            readSharedStrings(entry);
        if (m_refusal.isEmpty() && load(stylesEntry, entry, false) && !entry.isEmpty())
            readStyles(entry);
        for (const SheetEntry& sheet : book.sheets) {
            if (!m_refusal.isEmpty())
                break;
            const QString path = sheetPath(targets.value(sheet.relation));
            // The entry is loaded first, so a sheet is started only once its bytes are there. The
            // buffer is reused, each load replacing its content.
            if (load(path, entry, true) && m_builder.startSheet(sheet.name))
                readSheet(path, entry, book.dates);
        }
        if (!m_refusal.isEmpty())
            return {{}, m_refusal};
        if (!m_builder.refusal().isEmpty())
            return {{}, m_builder.refusal()};
        return m_builder.take();
    }

private:
    // Replaces bytes in any case. The result is false when any refusal stands, including one from
    // an earlier step.
    bool load(const QString& name, QByteArray& bytes, bool required)
    {
        ZipPackage::Entry entry = m_package.entry(name);
        bytes = std::move(entry.bytes);
        if (!entry.refusal.isEmpty())
            m_refusal = entry.refusal;
        else if (!entry.found && required)
            m_refusal = SheetMessage::missingEntry(name);
        return m_refusal.isEmpty();
    }

    // To be called after a parsing loop, which ends in the same way at an error as at the end of
    // the document. An earlier refusal is kept, since it is nearer the cause.
    bool failed(const QString& entry, const QXmlStreamReader& xml)
    {
        if (xml.hasError() && m_refusal.isEmpty())
            m_refusal = SheetMessage::damagedEntry(entry, xml.errorString());
        return !m_refusal.isEmpty();
    }

    // A target with a leading slash counts from the package's root, any other from the workbook's
    // folder: worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml. Entry names carry no leading
    // slash.
    static QString sheetPath(const QString& target)
    {
        if (target.startsWith(QLatin1Char('/')))
            return target.mid(1);
        return QStringLiteral("xl/") + target;
    }

    Workbook readWorkbook(const QByteArray& bytes)
    {
        Workbook book;
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"workbookPr") {
                const QString date1904 = attribute(xml, u"date1904");
                if (date1904 == u"1" || date1904 == u"true")
                    book.dates = DateSystem::From1904;
            } else if (xml.name() == u"sheet") {
                book.sheets.append({attribute(xml, u"name"), attribute(xml, u"id")});
            }
        }
        failed(workbookEntry, xml);
        return book;
    }

    QHash<QString, QString> readRelations(const QByteArray& bytes)
    {
        QHash<QString, QString> targets;
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship")
                targets.insert(attribute(xml, u"Id"), attribute(xml, u"Target"));
        }
        failed(relationsEntry, xml);
        return targets;
    }

    // Cells refer to these strings by position, so an empty one is appended too; leaving it out
    // would shift all that follow.
    void readSharedStrings(const QByteArray& bytes)
    {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si")
                continue;
            if (m_sharedStrings.size() >= m_limits.cells) {
                m_refusal = SheetMessage::tooManyCells(m_limits.cells);
                return;
            }
            // The phonetic runs (rPh) are a reading aid, not the text.
            m_sharedStrings.append(elementText(xml, u"rPh"));
        }
        failed(sharedStringsEntry, xml);
    }

    // Works out once per cell format whether it shows a date, so that cells need only an index
    // lookup. A format 164 with the code dd.mm.yyyy gives true, and so does the built-in 14, which
    // needs no code. The codes have to precede cellXfs in the entry, as they are looked up while
    // its xf elements are read.
    void readStyles(const QByteArray& bytes)
    {
        QHash<int, QString> formatCodes;
        QXmlStreamReader xml(bytes);
        // xf elements also occur outside cellXfs, in the named styles, but a cell's style index
        // counts only those inside it.
        bool inCellFormats = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
                inCellFormats = false;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"numFmt") {
                formatCodes.insert(attribute(xml, u"numFmtId").toInt(), attribute(xml, u"formatCode"));
            } else if (xml.name() == u"cellXfs") {
                inCellFormats = true;
            } else if (inCellFormats && xml.name() == u"xf") {
                if (m_dateStyles.size() >= m_limits.cells) {
                    m_refusal = SheetMessage::tooManyCells(m_limits.cells);
                    return;
                }
                const int format = attribute(xml, u"numFmtId").toInt();
                m_dateStyles.append(isDateFormat(format, formatCodes.value(format)));
            }
        }
        failed(stylesEntry, xml);
    }

    // "C7" as column 3 and row 7; a column or row left out is 0. Numbers beyond any bound stop growing.
    static void parseReference(QStringView reference, qint64& column, qint64& row)
    {
        // Low enough that multiplying by 26 and adding a letter stays far within qint64.
        constexpr qint64 ceiling = std::numeric_limits<int>::max();
        column = 0;
        row = 0;
        for (const QChar c : reference) {
            // Letters form a base-26 number without a zero: in AB12, A gives 1 and B makes it 1 *
            // 26 + 2 = 28, while the digits give row 12. Other characters are passed over.
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                column = std::min(ceiling, column * 26 + (c.unicode() - u'A' + 1));
            else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                row = std::min(ceiling, row * 10 + c.digitValue());
        }
    }

    // Consumes the whole cell and returns its text as the type attribute directs. The attributes
    // are read first, because the loop moves the reader past them.
    QString cellValue(QXmlStreamReader& xml, DateSystem dates)
    {
        const QString typeText = attribute(xml, u"t");
        // A missing style reads as 0, the first cell format.
        const qsizetype style = attribute(xml, u"s").toInt();
        QString value;
        QString inlineText;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v")
                value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (xml.name() == u"is")
                inlineText = elementText(xml, u"rPh");
            else
                xml.skipCurrentElement();
        }
        if (typeText == u"inlineStr")
            return inlineText;
        if (typeText == u"s") {
            bool number = false;
            const qsizetype index = value.toLongLong(&number);
            // An index outside the list refuses the whole file, so a cell never silently loses its
            // text.
            if (!number || index < 0 || index >= m_sharedStrings.size()) {
                m_refusal = SheetMessage::damagedEntry(QStringLiteral("sharedStrings.xml"),
                                                       QStringLiteral("no shared string %1").arg(value));
                return {};
            }
            return m_sharedStrings[index];
        }
        // An ISO date stands in the cell as text; its first 10 characters are the day without the
        // time.
        if (typeText == u"d")
            return value.left(10);
        if (typeText.isEmpty() || typeText == u"n") {
            // The range check also covers a workbook without styles, where the list is empty and
            // numbers stay as they are.
            if (style >= 0 && style < m_dateStyles.size() && m_dateStyles[style] && !value.isEmpty()) {
                // In the 1900 system 45356.75 becomes 2024-03-05. A time alone, such as 0.5, is no
                // day there, so the result is empty and the number is returned as written.
                const QString date = serialDateText(value.toDouble(), dates);
                if (!date.isEmpty())
                    return date;
            }
        }
        return value;
    }

    // Positions come from the references where given and otherwise follow on from the previous row
    // or cell.
    void readSheet(const QString& path, const QByteArray& bytes, DateSystem dates)
    {
        QXmlStreamReader xml(bytes);
        qint64 row = 0;
        qint64 column = 0;
        while (!xml.atEnd() && m_refusal.isEmpty()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"row") {
                qint64 numbered = 0;
                qint64 ignored = 0;
                parseReference(attribute(xml, u"r"), ignored, numbered);
                // After row 5, a row without a reference is 6.
                row = numbered > 0 ? numbered : row + 1;
                column = 0;
            } else if (xml.name() == u"c") {
                qint64 referenced = 0;
                qint64 ignored = 0;
                parseReference(attribute(xml, u"r"), referenced, ignored);
                // After C7, a cell without a reference goes to column 4. The row part of a cell's
                // reference is not used, as the enclosing row decides.
                column = referenced > 0 ? referenced : column + 1;
                const QString text = cellValue(xml, dates);
                // A cell met before any row goes to row 1. When setCell fails, the builder already
                // holds the reason, so nothing is recorded here.
                if (m_refusal.isEmpty() && !m_builder.setCell(std::max<qint64>(row, 1), column, text))
                    return;
            }
        }
        failed(path, xml);
    }

    ZipPackage m_package;
    SpreadsheetLimits m_limits;
    SheetBuilder m_builder;
    QStringList m_sharedStrings;
    // One entry for each xf in cellXfs, in order, true where the format shows a date.
    QList<bool> m_dateStyles;
    QString m_refusal;
};

} // namespace

// The size is checked before the package is opened. Each call has its own reader, since strings,
// styles and sheets belong to one file.
Spreadsheet readXlsx(QByteArrayView bytes, const SpreadsheetLimits& limits)
{
    if (bytes.size() > limits.fileBytes)
        return {{}, SheetMessage::tooLarge(bytes.size(), limits.fileBytes)};
    return XlsxReader(bytes, limits).read();
}
