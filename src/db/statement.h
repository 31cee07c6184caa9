#pragma once

#include "db/sqlitehandles.h"

class StatementCache;

#include <QString>
#include <QVariant>

// Where a result column comes from: empty table and origin for a computed column.
struct ColumnSource
{
    QString database;
    QString table;
    QString origin;
    QString declaredType;
};

// One prepared statement, finalized when it goes, or given back to the cache it belongs to.
class Statement
{
public:
    Statement(SqliteStatementHandle stmt, StatementCache* home, QByteArray sql);
    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    // Parameters count from 1; a value binds as what it holds, Null as NULL.
    void bind(int index, const QVariant& value);
    int parameterCount() const;
    // True while a row is current; false once the statement is done.
    bool step();
    void run(); // steps to the end, ignoring rows

    int columnCount() const;
    QString columnName(int column) const;
    ColumnSource columnSource(int column) const;
    // The stored value as its storage class holds it: qlonglong, double, QString, QByteArray or Null.
    QVariant value(int column) const;

private:
    [[noreturn]] void throwEngineError() const;

    SqliteStatementHandle m_stmt;
    StatementCache* m_home = nullptr;
    QByteArray m_sql;
};
