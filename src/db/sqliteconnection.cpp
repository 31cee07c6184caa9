/*
 * Opens an existing SQLite file and turns SQL text into statements. The constructor takes the
 * handle, runs the schema guard and sets the connection's options. Preparing looks in the cache
 * first and compiles only on a miss; a statement with parameters carries a pointer to the cache,
 * so that its destructor can hand it back.
 */
#include "db/sqliteconnection.h"

#include "db/databaseerror.h"
#include "db/engineerror.h"
#include "db/schemaguard.h"

#include <sqlite3.h>

namespace {

constexpr int busyTimeoutMs = 5000;

void execute(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw engineError(db);
}

// Semicolons count as blank, so "SELECT 1; ;" passes while "SELECT 1; SELECT 2" does not. An SQL
// comment behind the statement counts as text too.
bool isBlank(const char* text)
{
    for (; *text != '\0'; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n' && *text != ';')
            return false;
    }
    return true;
}

} // namespace

SqliteConnection::SqliteConnection(const QString& path)
    : m_path(path)
{
    sqlite3* db = nullptr;
    const int status = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Owned before the status is looked at: SQLite usually gives a handle even when opening fails,
    // and that handle must be closed as well.
    m_db.reset(db);
    if (status != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(status));
        throw DatabaseError(message + u": " + path);
    }
    if (!guardAgainstItsSchema(db))
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)) + u": " + path);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // SQLite keeps this setting per connection, not in the file, so it is set at each opening.
    execute(db, "PRAGMA foreign_keys = ON");
}

bool SqliteConnection::inTransaction() const
{
    return sqlite3_get_autocommit(m_db.get()) == 0;
}

Statement SqliteConnection::prepare(const QString& sql) const
{
    QByteArray text = sql.toUtf8();
    // Taking removes the statement from the cache, so two live statements of the same text do not
    // share one handle.
    if (SqliteStatementHandle kept = m_cache.take(text))
        return Statement(std::move(kept), &m_cache, std::move(text));
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int status = sqlite3_prepare_v2(m_db.get(), text.constData(), int(text.size()), &stmt, &tail);
    SqliteStatementHandle prepared(stmt);
    if (status != SQLITE_OK)
        throw engineError(m_db.get());
    // An empty text, or one with only a comment, compiles with SQLITE_OK and a null statement.
    if (!stmt)
        throw DatabaseError(QStringLiteral("Invalid SQL statement: the text holds no statement."));
    if (tail && !isBlank(tail))
        throw DatabaseError(QStringLiteral("Characters found after end of SQL statement."));
    // Texts with their values written in seldom come again; texts with parameters do.
    if (sqlite3_bind_parameter_count(stmt) == 0)
        return Statement(std::move(prepared), nullptr, {});
    // The text moves out only now, because tail points into its buffer.
    return Statement(std::move(prepared), &m_cache, std::move(text));
}
