/*
 * Stores a table's rows compactly and renders them for the targets. Cells lie in one flat list of
 * integers: an integer column holds its value there, a text column the index of a span that
 * locates its bytes in one shared buffer. The column kinds come from the table at construction and
 * decide how a cell is read, so values must be appended in column order with the matching kind.
 */
#include "collect/tablerows.h"

#include <charconv>

namespace {

// Text format of COPY: the four characters that would end a value or a row are escaped.
void appendCopyText(QByteArray& data, QByteArrayView utf8)
{
    // Start of the bytes not yet copied; runs without special characters are appended in one
    // piece. For a, tab, b the tab at 1 appends "a" and the escape, and the tail adds "b". Bytes
    // can be tested singly because UTF-8 uses none of these four inside a longer character.
    qsizetype plainFrom = 0;
    for (qsizetype at = 0; at < utf8.size(); ++at) {
        const char* escaped = nullptr;
        switch (utf8[at]) {
        case '\\':
            // This also keeps a text such as \N from being read as NULL by COPY.
            escaped = "\\\\";
            break;
        case '\t':
            escaped = "\\t";
            break;
        case '\n':
            escaped = "\\n";
            break;
        case '\r':
            escaped = "\\r";
            break;
        default:
            continue;
        }
        data.append(utf8.sliced(plainFrom, at - plainFrom)).append(escaped);
        plainFrom = at + 1;
    }
    data.append(utf8.sliced(plainFrom));
}

} // namespace

TableRows::TableRows(const CollectedTable& table)
{
    for (const CollectedColumn& column : table.columns)
        m_textColumns.push_back(column.type == ColumnType::Text);
}

void TableRows::appendText(QByteArrayView utf8)
{
    // Index and offset are taken before the span and the bytes are added. If "Ani" is stored and
    // "7B" follows, the new span is offset 3, size 2.
    m_cells.push_back(qint64(m_spans.size()));
    m_spans.push_back({m_texts.size(), utf8.size()});
    m_texts.append(utf8);
}

// The view points into the shared buffer, so it holds until more text is appended or the rows are
// destroyed.
QByteArrayView TableRows::text(qsizetype row, qsizetype column) const
{
    const Span& span = m_spans[std::size_t(cell(row, column))];
    return QByteArrayView(m_texts).sliced(span.offset, span.size);
}

QVariantList TableRows::row(qsizetype index) const
{
    QVariantList values;
    values.reserve(columnCount());
    for (qsizetype column = 0; column < columnCount(); ++column) {
        if (isText(column))
            values.append(QString::fromUtf8(text(index, column)));
        else
            values.append(qlonglong(integer(index, column)));
    }
    return values;
}

QByteArray TableRows::leadingColumnBytes(qsizetype columns) const
{
    QByteArray bytes;
    for (qsizetype row = 0; row < rowCount(); ++row) {
        for (qsizetype column = 0; column < columns; ++column) {
            // Each value with its length in front, so that no two rows run into each other alike.
            const QByteArray value
                = isText(column) ? text(row, column).toByteArray() : QByteArray::number(integer(row, column));
            // "ab", "c" gives 2:ab1:c while "a", "bc" gives 1:a2:bc, although both join to abc.
            bytes += QByteArray::number(value.size()) + ':' + value;
        }
    }
    return bytes;
}

QByteArray TableRows::makeCopyText() const
{
    QByteArray data;
    // A guess of 8 bytes per cell for numbers and separators, to save reallocations; the array
    // still grows if it falls short.
    data.reserve(m_texts.size() + qsizetype(m_cells.size()) * 8);
    // The longest qint64, with its sign, takes 20 characters, so to_chars cannot run out of room.
    char number[24];
    for (qsizetype row = 0; row < rowCount(); ++row) {
        for (qsizetype column = 0; column < columnCount(); ++column) {
            if (column > 0)
                data.append('\t');
            if (isText(column)) {
                appendCopyText(data, text(row, column));
            } else {
                const std::to_chars_result written
                    = std::to_chars(number, number + sizeof number, integer(row, column));
                data.append(number, written.ptr - number);
            }
        }
        data.append('\n');
    }
    return data;
}
