/*
 * Stores cells in sheets whose rows stay sorted by number, and checks each bound before the
 * storage grows. setCell finds or inserts the row through rowNumbered, then widens it up to the
 * wanted column. Row and cell totals run across all sheets. The first failure is kept in
 * m_refusal, after which startSheet and setCell do nothing and take gives no sheets.
 */
#include "spreadsheet/sheetbuilder.h"

#include "spreadsheet/sheetmessages.h"

#include <algorithm>

SheetBuilder::SheetBuilder(const SpreadsheetLimits& limits)
    : m_limits(limits)
{
}

// Returns false so that callers can record the reason and fail in one statement.
bool SheetBuilder::refuse(const QString& reason)
{
    if (m_refusal.isEmpty())
        m_refusal = reason;
    return false;
}

bool SheetBuilder::startSheet(const QString& name)
{
    if (!m_refusal.isEmpty())
        return false;
    if (m_sheets.size() >= m_limits.sheets)
        return refuse(SheetMessage::tooManySheets(m_limits.sheets));
    m_sheets.append({name, {}});
    return true;
}

// Rows come in order in the files we know; one out of order is placed where it belongs.
SheetRow* SheetBuilder::rowNumbered(qint64 number)
{
    // The last row is tried first, since a row's cells usually follow one another; otherwise a
    // binary search finds the place. The pointer returned holds only until the next row is
    // inserted.
    QList<SheetRow>& rows = m_sheets.last().rows;
    if (!rows.isEmpty() && rows.last().number == number)
        return &rows.last();
    const auto place = std::lower_bound(rows.begin(), rows.end(), number,
                                        [](const SheetRow& row, qint64 wanted) { return row.number < wanted; });
    if (place != rows.end() && place->number == number)
        return &*place;
    if (m_rows >= m_limits.rows)
        return nullptr;
    ++m_rows;
    return &*rows.insert(place, SheetRow {number, {}});
}

bool SheetBuilder::setCell(qint64 row, qint64 column, const QString& text)
{
    if (!m_refusal.isEmpty())
        return false;
    // Comes before the range checks, so empty cells beyond the last allowed row or column cause no
    // refusal.
    if (text.isEmpty())
        return true;
    if (m_sheets.isEmpty())
        startSheet(QString());
    if (row < 1 || row > m_limits.rowNumber)
        return refuse(SheetMessage::rowBeyond(m_limits.rowNumber));
    if (column < 1 || column > m_limits.columns)
        return refuse(SheetMessage::columnBeyond(m_limits.columns));
    if (text.size() > m_limits.cellCharacters)
        return refuse(SheetMessage::cellTooLong(row, m_limits.cellCharacters));
    SheetRow* const target = rowNumbered(row);
    if (!target)
        return refuse(SheetMessage::tooManyRows(m_limits.rows));
    // Counts the gap as well: text for column 5 in a row of 2 cells adds 3, two of them empty.
    // Writing to a column already there adds 0 and replaces its text.
    const qint64 added = std::max<qint64>(0, column - target->cells.size());
    if (m_cells + added > m_limits.cells)
        return refuse(SheetMessage::tooManyCells(m_limits.cells));
    m_cells += added;
    if (added > 0)
        target->cells.resize(qsizetype(column));
    target->cells[qsizetype(column - 1)] = text;
    return true;
}

// Moves the sheets out, so it is to be called once, at the end.
Spreadsheet SheetBuilder::take()
{
    if (!m_refusal.isEmpty())
        return {{}, m_refusal};
    return {std::move(m_sheets), {}};
}
