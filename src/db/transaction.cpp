/*
 * Wraps work in a transaction by sending BEGIN, COMMIT and ROLLBACK as ordinary SQL through the
 * recordset.
 */
#include "db/transaction.h"

#include "db/databaseerror.h"

#include <QDebug>

QString beginTransactionSql()
{
    return QStringLiteral("BEGIN");
}

QString commitTransactionSql()
{
    return QStringLiteral("COMMIT");
}

QString rollbackTransactionSql()
{
    return QStringLiteral("ROLLBACK");
}

void inTransaction(Recordset& recordset, const QString& connection, const std::function<void()>& work)
{
    // Outside the try: if BEGIN fails, as inside a transaction already open, that outer
    // transaction is not rolled back here.
    recordset.Open(beginTransactionSql(), connection);
    try {
        work();
        // Inside the try, so a failed commit is rolled back too.
        recordset.Open(commitTransactionSql(), connection);
    } catch (...) {
        // The engine may have ended the transaction itself, as on a full disk.
        try {
            if (recordset.InTransaction())
                recordset.Open(rollbackTransactionSql(), connection);
        } catch (const DatabaseError& rollback) {
            qWarning().noquote() << "rollback:" << rollback.description();
        }
        throw;
    }
}
