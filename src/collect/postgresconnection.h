#pragma once

#include "collect/targetconnection.h"

#include <QHash>
#include <libpq-fe.h>

// A PostgreSQL server reached through libpq; rows are loaded with COPY.
class PostgresConnection : public TargetConnection
{
public:
    // uri: a connection URI as libpq reads it, its Unix-socket form included.
    explicit PostgresConnection(const QString& uri);

    void execute(const QString& sql, const QVariantList& parameters = {}) override;
    QList<QVariantList> query(const QString& sql, const QVariantList& parameters = {}) override;
    void insertRows(const CollectedTable& table, const TableRows& rows) override;
    bool loadsCopyText() const override { return true; }
    void beginSchool(qint64 schoolId) override;
    void beginSchemaChange() override;

private:
    struct ConnectionCloser
    {
        void operator()(PGconn* connection) const { PQfinish(connection); }
    };
    struct ResultClearer
    {
        void operator()(PGresult* result) const { PQclear(result); }
    };
    using Result = std::unique_ptr<PGresult, ResultClearer>;

    Result run(const QString& sql, const QVariantList& parameters);
    // The name of the server's prepared statement for sql, prepared on first use.
    QByteArray prepared(const QString& sql);
    [[noreturn]] void fail(const PGresult* result = nullptr) const;

    std::unique_ptr<PGconn, ConnectionCloser> m_connection;
    QHash<QString, QByteArray> m_prepared;
};
