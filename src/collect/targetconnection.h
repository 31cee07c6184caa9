#pragma once

#include "collect/schoolfilecontent.h"

#include <QString>
#include <QVariant>
#include <memory>

struct CollectedTable;

// Why the target database refused a step; the engine's own words.
struct TargetError
{
    QString text;
};

// A database that school files are collected into. SQL texts use $1, $2, ... in the order they
// first appear, which both engines read alike. Every step throws TargetError when it fails.
class TargetConnection
{
public:
    virtual ~TargetConnection() = default;

    virtual void execute(const QString& sql, const QVariantList& parameters = {}) = 0;
    // The rows' values as the engine returns them; compare them by their text.
    virtual QList<QVariantList> query(const QString& sql, const QVariantList& parameters = {}) = 0;
    // Appends the rows to the table, within the transaction that is open.
    virtual void insertRows(const CollectedTable& table, const TableRows& rows) = 0;
    // Whether insertRows sends the rows' COPY text, which readers may then make ahead.
    virtual bool loadsCopyText() const { return false; }

    // A transaction in which the school's rows are read and written by this connection alone.
    virtual void beginSchool(qint64 schoolId) = 0;
    // A transaction in which no other collector changes the tables' shape.
    virtual void beginSchemaChange() = 0;
    void commit() { execute(QStringLiteral("COMMIT")); }
    void rollback() { execute(QStringLiteral("ROLLBACK")); }
};

// target: a PostgreSQL connection URI (postgresql:// or postgres://) or the path of an SQLite
// database file, made when missing.
std::unique_ptr<TargetConnection> openTarget(const QString& target);
bool isPostgresTarget(const QString& target);

// Rolls back the open transaction unless it was committed.
class TransactionGuard
{
public:
    explicit TransactionGuard(TargetConnection& connection)
        : m_connection(connection)
    {
    }
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void commit();

private:
    TargetConnection& m_connection;
    bool m_open = true;
};
