/*
 * Picks the connection class for a target string by its prefix and ends transactions: a
 * TransactionGuard rolls back in its destructor unless commit was called on it first.
 */
#include "collect/targetconnection.h"

#include "collect/postgresconnection.h"
#include "collect/sqlitetargetconnection.h"

bool isPostgresTarget(const QString& target)
{
    return target.startsWith(QLatin1String("postgresql://")) || target.startsWith(QLatin1String("postgres://"));
}

std::unique_ptr<TargetConnection> openTarget(const QString& target)
{
    if (isPostgresTarget(target))
        return std::make_unique<PostgresConnection>(target);
    return std::make_unique<SqliteTargetConnection>(target);
}

TransactionGuard::~TransactionGuard()
{
    if (!m_open)
        return;
    // An exception that leaves a destructor ends the program, so a TargetError stops here.
    try {
        m_connection.rollback();
    } catch (const TargetError&) {
        // The connection is lost; the engine rolls the transaction back itself.
    }
}

void TransactionGuard::commit()
{
    m_open = false;
    m_connection.commit();
}
