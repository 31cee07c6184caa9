#pragma once

#include "db/sqlitehandles.h"
#include "db/statement.h"
#include "db/statementcache.h"

#include <QString>

// One open connection to an existing database file; closing it lets the engine go of the file.
class SqliteConnection
{
public:
    // Opens path for reading and writing; a missing file is an error, never a new empty database.
    explicit SqliteConnection(const QString& path);

    const QString& path() const { return m_path; }
    bool inTransaction() const;

    // Prepares exactly one statement; text behind it is an error. A statement with parameters
    // is kept for the next prepare of the same text; the statement must not outlive the connection.
    Statement prepare(const QString& sql) const;

private:
    QString m_path;
    SqliteHandle m_db;
    // Goes before the connection, which closes only once its statements are finalized.
    mutable StatementCache m_cache;
};
