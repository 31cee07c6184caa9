/*
 * Reads CSV bytes into a workbook of one sheet. readCsv settles the encoding, checks the size,
 * decodes the text and guesses the separator from the first row; CsvParser then walks the text
 * once and hands each field to a SheetBuilder. A refusal, from the size check, the parser or the
 * builder, ends the reading and is returned in the book instead of the cells.
 */
#include "spreadsheet/csvreader.h"

#include "spreadsheet/sheetbuilder.h"
#include "spreadsheet/sheetmessages.h"

#include <array>

namespace {

constexpr QChar quote = QLatin1Char('"');

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The candidate the first row, outside quotes, holds most of; a comma where it holds none.
QChar detectSeparator(const QString& text)
{
    constexpr std::array<char16_t, 3> candidates = {u',', u';', u'\t'};
    std::array<int, 3> counts = {};
    bool quoted = false;
    for (const QChar c : text) {
        // A doubled quote flips the flag twice and so leaves it unchanged.
        if (c == quote)
            quoted = !quoted;
        else if (!quoted && isLineEnd(c))
            break;
        else if (!quoted) {
            for (size_t i = 0; i < candidates.size(); ++i)
                counts[i] += c == QChar(candidates[i]) ? 1 : 0;
        }
    }
    size_t best = 0;
    for (size_t i = 1; i < candidates.size(); ++i) {
        // A tie keeps the earlier candidate: one comma and one semicolon give a comma.
        if (counts[i] > counts[best])
            best = i;
    }
    return QChar(candidates[best]);
}

class CsvParser
{
public:
    // The text and the builder are held by reference and must outlive the parser.
    CsvParser(const QString& text, QChar separator, SheetBuilder& builder)
        : m_text(text)
        , m_separator(separator)
        , m_builder(builder)
    {
    }

    // False with the builder's refusal, or an unclosed quote.
    bool parse(QString& refusal)
    {
        const qsizetype size = m_text.size();
        while (m_at < size) {
            const qint64 startRow = m_row;
            if (!readField(refusal, startRow))
                return false;
            // A text that ends in a line end or a separator stops the loop before another field is
            // read: "a,b" and a newline give one row, and "a," sets one cell.
            if (m_at >= size)
                break;
            const QChar ended = m_text[m_at++];
            if (ended == m_separator) {
                ++m_column;
                continue;
            }
            // A line end: CR LF counts once.
            if (ended == QLatin1Char('\r') && m_at < size && m_text[m_at] == QLatin1Char('\n'))
                ++m_at;
            ++m_row;
            m_column = 1;
        }
        return true;
    }

private:
    bool readField(QString& refusal, qint64 startRow)
    {
        QString field;
        const qsizetype size = m_text.size();
        if (m_at < size && m_text[m_at] == quote) {
            ++m_at;
            for (;;) {
                if (m_at >= size) {
                    refusal = SheetMessage::unclosedQuote(startRow);
                    return false;
                }
                // Everything up to the next quote is taken literally, so separators and line ends
                // in it stay in the field and do not advance the row count.
                const qsizetype next = m_text.indexOf(quote, m_at);
                if (next < 0) {
                    // Moving to the end makes the next pass report the unclosed quote.
                    m_at = size;
                    continue;
                }
                field += QStringView(m_text).sliced(m_at, next - m_at);
                m_at = next + 1;
                // Two quotes in a row stand for one: "a""b" in the file becomes a"b.
                if (m_at < size && m_text[m_at] == quote) {
                    field += quote;
                    ++m_at;
                    continue;
                }
                break;
            }
        }
        // Text after a closing quote, or a field without quotes, runs to the separator or line end.
        const qsizetype start = m_at;
        while (m_at < size && m_text[m_at] != m_separator && !isLineEnd(m_text[m_at]))
            ++m_at;
        // Added to what the quotes held, so "ab"c reads as abc; a quote inside an unquoted field
        // is an ordinary character.
        field += QStringView(m_text).sliced(start, m_at - start);
        if (!m_builder.setCell(m_row, m_column, field)) {
            refusal = m_builder.refusal();
            return false;
        }
        return true;
    }

    const QString& m_text;
    const QChar m_separator;
    SheetBuilder& m_builder;
    qsizetype m_at = 0;
    qint64 m_row = 1;
    qint64 m_column = 1;
};

} // namespace

CsvReading readCsv(QByteArrayView bytes, const QString& sheetName, std::optional<TextEncoding> forced,
                   const SpreadsheetLimits& limits)
{
    CsvReading reading;
    reading.encoding = forced.value_or(detectEncoding(bytes));
    // Checked before decoding, so an oversized file is never turned into a QString; the encoding
    // is already filled in for the caller.
    if (bytes.size() > limits.fileBytes) {
        reading.book.refusal = SheetMessage::tooLarge(bytes.size(), limits.fileBytes);
        return reading;
    }
    const QString text = decodeText(bytes, reading.encoding);
    reading.separator = detectSeparator(text);
    SheetBuilder builder(limits);
    builder.startSheet(sheetName);
    QString refusal;
    if (!CsvParser(text, reading.separator, builder).parse(refusal)) {
        reading.book.refusal = refusal;
        return reading;
    }
    reading.book = builder.take();
    return reading;
}
