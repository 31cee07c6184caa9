/*
 * Wraps one prepared SQLite statement: values are bound, rows are stepped through, and columns of
 * the current row are read as QVariant. Failures of binding and stepping become exceptions built
 * from the connection the statement belongs to. On destruction the handle goes back to its cache
 * if it has one; otherwise the smart pointer finalizes it.
 */
#include "db/statement.h"

#include "db/databaseerror.h"
#include "db/engineerror.h"
#include "db/statementcache.h"

#include <sqlite3.h>

namespace {

// SQLite gives null where a column has no source, as for count(*).
QString textOrEmpty(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

Statement::Statement(SqliteStatementHandle stmt, StatementCache* home, QByteArray sql)
    : m_stmt(std::move(stmt))
    , m_home(home)
    , m_sql(std::move(sql))
{
}

Statement::~Statement()
{
    // Moving from a statement empties m_stmt but leaves m_home as it was, so both are tested; a
    // moved-from statement gives nothing back.
    if (m_home && m_stmt)
        m_home->give(std::move(m_sql), std::move(m_stmt));
}

void Statement::throwEngineError() const
{
    throw engineError(sqlite3_db_handle(m_stmt.get()));
}

// The type held by the variant picks the SQLite call. Whatever is not null, double, text or bytes
// goes through toLongLong, so a bool true is stored as 1.
void Statement::bind(int index, const QVariant& value)
{
    sqlite3_stmt* stmt = m_stmt.get();
    int status = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        status = sqlite3_bind_null(stmt, index);
    } else if (value.typeId() == QMetaType::Double) {
        status = sqlite3_bind_double(stmt, index, value.toDouble());
    } else if (value.typeId() == QMetaType::QString) {
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes; the local array is gone before the
        // statement is stepped.
        status = sqlite3_bind_text64(stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray blob = value.toByteArray();
        // constData() is not null even for an empty array, so empty bytes bind as a blob of length
        // 0, not as NULL.
        status = sqlite3_bind_blob64(stmt, index, blob.constData(), blob.size(), SQLITE_TRANSIENT);
    } else {
        status = sqlite3_bind_int64(stmt, index, value.toLongLong());
    }
    if (status != SQLITE_OK)
        throwEngineError();
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt.get());
}

bool Statement::step()
{
    // Busy, constraint and other errors all end in the throw below; only a row or the end returns.
    const int status = sqlite3_step(m_stmt.get());
    if (status == SQLITE_ROW)
        return true;
    if (status == SQLITE_DONE)
        return false;
    throwEngineError();
}

void Statement::run()
{
    while (step()) { }
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt.get());
}

QString Statement::columnName(int column) const
{
    return textOrEmpty(sqlite3_column_name(m_stmt.get(), column));
}

ColumnSource Statement::columnSource(int column) const
{
    sqlite3_stmt* stmt = m_stmt.get();
    return {textOrEmpty(sqlite3_column_database_name(stmt, column)),
            textOrEmpty(sqlite3_column_table_name(stmt, column)), textOrEmpty(sqlite3_column_origin_name(stmt, column)),
            textOrEmpty(sqlite3_column_decltype(stmt, column))};
}

QVariant Statement::value(int column) const
{
    sqlite3_stmt* stmt = m_stmt.get();
    // The type is asked before the value is read, since reading a column in another form may
    // convert it. Values can be read only while a row is current.
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        // The text is fetched before its byte count, because the fetch may convert it to UTF-8 and
        // change the length. Passing the length keeps zero characters inside the text.
        return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
    }
    case SQLITE_BLOB: {
        const auto* blob = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        // The bytes are copied, as SQLite's pointer does not outlast the next step or reset.
        return QByteArray(blob, sqlite3_column_bytes(stmt, column));
    }
    default:
        return {};
    }
}
