#pragma once

#include "collect/collectedtables.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVariantList>
#include <vector>

// Rows of one collected table, row after row. A whole number is kept as it is and a text as its
// UTF-8 bytes in one buffer, so that a school's rows cost no allocation per value on their way
// from the school file into a target.
class TableRows
{
public:
    TableRows() = default;
    explicit TableRows(const CollectedTable& table);

    qsizetype columnCount() const { return qsizetype(m_textColumns.size()); }
    qsizetype rowCount() const { return columnCount() == 0 ? 0 : qsizetype(m_cells.size()) / columnCount(); }
    bool isText(qsizetype column) const { return m_textColumns[std::size_t(column)]; }

    // Values are appended row after row, each in its column's kind.
    void appendInteger(qint64 value) { m_cells.push_back(value); }
    void appendText(QByteArrayView utf8);

    qint64 integer(qsizetype row, qsizetype column) const { return cell(row, column); }
    QByteArrayView text(qsizetype row, qsizetype column) const;
    // A whole number as qlonglong, a text as QString.
    QVariantList row(qsizetype index) const;
    // The bytes of the given leading columns of every row: equal for two tables exactly when
    // those columns hold the same values in the same order.
    QByteArray leadingColumnBytes(qsizetype columns) const;

    // The rows in the text format of PostgreSQL's COPY. Made ahead, on a reader's thread, it is
    // kept, so that the thread that loads the rows only sends it.
    void prepareCopyText() { m_copyText = makeCopyText(); }
    QByteArray copyText() const { return m_copyText.isEmpty() ? makeCopyText() : m_copyText; }

private:
    struct Span
    {
        qsizetype offset;
        qsizetype size;
    };

    QByteArray makeCopyText() const;
    qint64 cell(qsizetype row, qsizetype column) const { return m_cells[std::size_t(row * columnCount() + column)]; }

    std::vector<bool> m_textColumns;
    std::vector<qint64> m_cells; // a whole number, or the index of a text's span
    std::vector<Span> m_spans;
    QByteArray m_texts;
    QByteArray m_copyText;
};
