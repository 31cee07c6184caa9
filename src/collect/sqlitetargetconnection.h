#pragma once

#include "collect/targetconnection.h"
#include "db/sqlitehandles.h"

#include <QHash>

// The embedded target: one SQLite database file. One writer at a time holds the whole file.
class SqliteTargetConnection : public TargetConnection
{
public:
    explicit SqliteTargetConnection(const QString& path);
    ~SqliteTargetConnection() override;

    void execute(const QString& sql, const QVariantList& parameters = {}) override;
    QList<QVariantList> query(const QString& sql, const QVariantList& parameters = {}) override;
    void insertRows(const CollectedTable& table, const TableRows& rows) override;
    void beginSchool(qint64 schoolId) override;
    void beginSchemaChange() override;

private:
    sqlite3_stmt* prepared(const QString& sql);
    void bind(sqlite3_stmt* statement, int index, const QVariant& value);
    [[noreturn]] void fail() const;

    SqliteHandle m_db;
    // Statements go before the connection, which closes only once they are finalized.
    QHash<QString, sqlite3_stmt*> m_statements;
};
