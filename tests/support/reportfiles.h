/*
 * Turns a CSV text into rows of fields, and one worksheet of an XLSX workbook into a map of values
 * by position. On the workbook side readSheet leads: it has zipEntry unpack the shared strings and
 * then the sheet, and looks up each text cell in the string list. Dates in a sheet are plain
 * numbers, so serialOf gives the number to compare such a cell with.
 */
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QXmlStreamReader>

// Reads exported report files back, independently of the program's writers.
namespace reportfiles {

// The rows of an RFC 4180 text (BOM already removed); nothing when a quote is left open.
inline QList<QStringList> parseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote stands for one: "a""b" gives a"b. The second quote is
            // skipped here, or it would close the field on the next turn.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(field);
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            // Only CR LF outside quotes ends a row; a lone CR or LF stays in the field as text.
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // The last row must end with CR LF too: "a,b" without it leaves a started row behind, and the
    // whole result is empty.
    if (quoted || !field.isEmpty() || !row.isEmpty())
        return {};
    return rows;
}

inline QByteArray zipEntry(const QString& archive, const QString& entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

inline QStringList sharedStrings(const QByteArray& xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    QString current;
    while (!reader.atEnd()) {
        reader.readNext();
        // Text with mixed formatting has several t runs in one si. They are joined, so that the
        // list keeps one entry per si and the cells' indexes fit.
        if (reader.isStartElement() && reader.name() == u"si")
            current.clear();
        else if (reader.isStartElement() && reader.name() == u"t")
            current += reader.readElementText();
        else if (reader.isEndElement() && reader.name() == u"si")
            strings.append(current);
    }
    return strings;
}

// Cell "row,column" (from 0): a QString for text cells, a double for numbers.
struct Sheet
{
    QHash<QPair<int, int>, QVariant> cells;
    QByteArray xml;
    int rowCount = 0;
};

inline QPair<int, int> cellPosition(const QString& reference)
{
    static const QRegularExpression pattern(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(reference);
    // Letters count in base 26 with A as 1: AB12 gives 1 * 26 + 2 = 28, so row 11, column 27 from
    // 0. A reference that does not match gives -1, -1.
    int column = 0;
    for (const QChar c : match.captured(1))
        column = column * 26 + (c.unicode() - u'A' + 1);
    return {match.captured(2).toInt() - 1, column - 1};
}

// number: the sheet's place in the workbook, from 1.
inline Sheet readSheet(const QString& path, int number = 1)
{
    Sheet sheet;
    const QStringList strings = sharedStrings(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    sheet.xml = zipEntry(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(number));
    QXmlStreamReader reader(sheet.xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"c")
            continue;
        const QPair<int, int> position = cellPosition(reader.attributes().value(QLatin1String("r")).toString());
        const bool isString = reader.attributes().value(QLatin1String("t")) == QLatin1String("s");
        QString value;
        // Stays within this cell, as the loop ends at the closing c; other children, such as a
        // formula, are skipped whole.
        while (reader.readNextStartElement()) {
            if (reader.name() == u"v")
                value = reader.readElementText();
            else
                reader.skipCurrentElement();
        }
        sheet.cells.insert(position, isString ? QVariant(strings.value(value.toInt())) : QVariant(value.toDouble()));
        // Follows the highest row seen, so empty rows in between count as well.
        sheet.rowCount = std::max(sheet.rowCount, position.first + 1);
    }
    return sheet;
}

// A date as a spreadsheet's day number.
inline double serialOf(const QDate& date)
{
    // Counting from this day gives 61 for 1 March 1900, and spreadsheets agree from that date on.
    return double(QDate(1899, 12, 30).daysTo(date));
}

} // namespace reportfiles
