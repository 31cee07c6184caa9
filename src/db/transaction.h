#pragma once

#include "db/recordset.h"

#include <QString>
#include <functional>

QString beginTransactionSql();
QString commitTransactionSql();
QString rollbackTransactionSql();

// Runs work inside one transaction on connection: committed when work returns, rolled back when
// it throws. The first failure is rethrown; a failed rollback adds nothing to it.
void inTransaction(Recordset& recordset, const QString& connection, const std::function<void()>& work);
