#pragma once

#include "db/recordset.h"

#include <QString>
#include <QVariantList>
#include <functional>

// Runs sql on recordset and hands each row of its result to read, first to last. The
// recordset is closed afterwards, also when read throws. Returns the number of rows.
// values are bound to the statement's parameters in order.
qsizetype forEachRow(Recordset& recordset, const QString& sql, const QString& connection,
                     const std::function<void(const Recordset&)>& read, const QVariantList& values = {});
