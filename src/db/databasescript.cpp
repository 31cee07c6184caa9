/*
 * Builds a new SQLite database from a script in a fixed order: create an empty file, open it, run
 * the script, then bring the journal mode back. Each step reports failure by throwing
 * DatabaseError, and CreateDatabase then deletes the file it made and passes the error on.
 */
#include "db/databasescript.h"

#include "db/databaseerror.h"
#include "db/schemaguard.h"
#include "db/sqlitehandles.h"

#include <QFile>
#include <memory>
#include <sqlite3.h>

namespace {

using Connection = SqliteHandle;
using Statement = SqliteStatementHandle;

// sqlite3_exec allocates its message with SQLite's own allocator, so only sqlite3_free may release
// it.
struct MessageFreer
{
    void operator()(char* message) const { sqlite3_free(message); }
};
using EngineMessage = std::unique_ptr<char, MessageFreer>;

[[noreturn]] void throwEngineError(sqlite3* connection)
{
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(connection)));
}

// Exclusive creation, so that an existing file is never taken over.
void createEmptyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        throw DatabaseError(path % QStringLiteral(": ") % file.errorString());
    }
}

Connection openDatabase(const QString& path)
{
    sqlite3* handle = nullptr;
    // Without the create flag SQLite opens only a file that exists; an empty one counts as a new
    // database.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    // A failed open usually still yields a handle that has to be closed, so it gets its owner
    // before the result is checked. The handle is null only when SQLite had no memory for it.
    Connection connection(handle);
    if (rc != SQLITE_OK) {
        if (!connection) {
            throw DatabaseError(QString::fromUtf8(sqlite3_errstr(rc)));
        }
        throwEngineError(connection.get());
    }
    if (!guardAgainstItsSchema(connection.get())) {
        throwEngineError(connection.get());
    }
    return connection;
}

void executeScript(sqlite3* connection, const QString& sqlScript)
{
    char* rawMessage = nullptr;
    const int rc = sqlite3_exec(connection, sqlScript.toUtf8().constData(), nullptr, nullptr, &rawMessage);
    // Owned at once, so that the message is also freed when the throw below leaves the function.
    const EngineMessage message(rawMessage);
    if (rc != SQLITE_OK) {
        throw DatabaseError(message ? QString::fromUtf8(message.get()) : QString::fromUtf8(sqlite3_errstr(rc)));
    }
    // Closing would roll back what the script left uncommitted.
    if (!sqlite3_get_autocommit(connection)) {
        throw DatabaseError(QStringLiteral("the script leaves a transaction open"));
    }
}

// A script may have switched to WAL; the school file packs the database file alone.
void useRollbackJournal(sqlite3* connection)
{
    sqlite3_stmt* rawStatement = nullptr;
    if (sqlite3_prepare_v2(connection, "PRAGMA journal_mode = DELETE", -1, &rawStatement, nullptr) != SQLITE_OK) {
        throwEngineError(connection);
    }
    const Statement statement(rawStatement);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) {
        throwEngineError(connection);
    }
    const auto mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
        throw DatabaseError(QStringLiteral("the journal mode stays ") % mode);
    }
}

void buildDatabase(const QString& path, const QString& sqlScript)
{
    const Connection connection = openDatabase(path);
    executeScript(connection.get(), sqlScript);
    useRollbackJournal(connection.get());
}

} // namespace

void CreateDatabase(const QString& path, const QString& sqlScript)
{
    // Outside the try block: if the path exists already, this throws and the file found there is
    // not removed.
    createEmptyFile(path);
    try {
        // The connection is local to buildDatabase and is gone before the file is removed; Windows
        // does not delete a file that is open.
        buildDatabase(path, sqlScript);
    } catch (const DatabaseError&) {
        QFile::remove(path);
        throw;
    }
}
