/*
 * Writes and reads connection strings made of key=value entries separated by semicolons.
 * databasePathFromConnection walks the entries from the left, and readValue undoes the quoting
 * that connectionStringFor may have added and moves the position on to the next key. The first
 * Data Source entry wins, in whatever case its key is written.
 */
#include "db/connectionstring.h"

namespace {

constexpr QStringView dataSourceKey = u"Data Source";

// A value that holds the separator, or starts with a quote, is written in double quotes
// with its own double quotes doubled.
QString quotedIfNeeded(const QString& value)
{
    if (!value.contains(u';') && !value.startsWith(u'"') && !value.startsWith(u'\''))
        return value;
    // The path a;"b is written as "a;""b".
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Reads the value that starts at pos up to its ';' (or the end); pos moves behind it.
QString readValue(const QString& connection, qsizetype& pos)
{
    while (pos < connection.size() && connection.at(pos).isSpace())
        ++pos;
    if (pos < connection.size() && (connection.at(pos) == u'"' || connection.at(pos) == u'\'')) {
        const QChar quote = connection.at(pos);
        QString value;
        for (++pos; pos < connection.size(); ++pos) {
            if (connection.at(pos) != quote) {
                value += connection.at(pos);
            } else if (pos + 1 < connection.size() && connection.at(pos + 1) == quote) {
                // Two quotes in a row stand for one, and the extra step skips the second; a single
                // one ends the value.
                value += quote;
                ++pos;
            } else {
                break;
            }
        }
        // pos stands on the closing quote, or at the end when there is none. Text between that
        // quote and the next semicolon is dropped.
        const qsizetype end = connection.indexOf(u';', pos);
        pos = end < 0 ? connection.size() : end + 1;
        return value;
    }
    const qsizetype end = connection.indexOf(u';', pos);
    const qsizetype valueEnd = end < 0 ? connection.size() : end;
    const QString value = connection.mid(pos, valueEnd - pos).trimmed();
    // Without a semicolon this lies one past the end, which still stops the caller's loop.
    pos = valueEnd + 1;
    return value;
}

} // namespace

QString connectionStringFor(const QString& databasePath)
{
    return dataSourceKey.toString() + u"=" + quotedIfNeeded(databasePath) + u";";
}

QString databasePathFromConnection(const QString& connection)
{
    qsizetype pos = 0;
    while (pos < connection.size()) {
        const qsizetype equals = connection.indexOf(u'=', pos);
        if (equals < 0)
            break;
        const QString key = connection.mid(pos, equals - pos).trimmed();
        pos = equals + 1;
        const QString value = readValue(connection, pos);
        if (key.compare(dataSourceKey, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}
