/*
 * Turns the last failure on an SQLite connection into a DatabaseError with a text and a cause.
 * engineError first saves the message and the extended code, then causeOf maps the code, and for a
 * full database runs a query on that same connection.
 */
#include "db/engineerror.h"

#include "db/sqlitehandles.h"

#include <sqlite3.h>

namespace {

bool idSequenceExhausted(sqlite3* db)
{
    sqlite3_stmt* raw = nullptr;
    // SQLite creates sqlite_sequence with the first AUTOINCREMENT table. Where it is missing the
    // prepare fails, and the ids cannot be the cause.
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_sequence WHERE seq >= 9223372036854775807", -1, &raw, nullptr)
        != SQLITE_OK)
        return false;
    const SqliteStatementHandle statement(raw);
    return sqlite3_step(raw) == SQLITE_ROW;
}

FailureCause causeOf(sqlite3* db, int code)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_NOMEM, 3082, gives 10,
    // SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return idSequenceExhausted(db) ? FailureCause::IdsExhausted : FailureCause::DiskFull;
    case SQLITE_READONLY:
        return FailureCause::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FailureCause::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return FailureCause::Damaged;
    case SQLITE_IOERR:
        return code == SQLITE_IOERR_NOMEM ? FailureCause::OutOfMemory : FailureCause::InputOutput;
    case SQLITE_NOMEM:
        return FailureCause::OutOfMemory;
    case SQLITE_CANTOPEN:
        return FailureCause::CannotOpen;
    default:
        return FailureCause::Unknown;
    }
}

} // namespace

DatabaseError engineError(sqlite3* db)
{
    // Read before the sequence is looked at: that query sets the connection's last error anew.
    const QString description = QString::fromUtf8(sqlite3_errmsg(db));
    const int code = sqlite3_extended_errcode(db);
    return DatabaseError(description, causeOf(db, code));
}
