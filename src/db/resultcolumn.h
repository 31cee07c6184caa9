#pragma once

#include "db/columnkind.h"
#include "db/statement.h"

#include <QString>
#include <QVariant>
#include <map>
#include <vector>

// A column of a result: its name, where it comes from and the type it is read as.
struct ResultColumn
{
    QString name;
    ColumnSource source;
    ColumnKind kind = ColumnKind::Untyped;

    bool isUpdatable() const { return !source.table.isEmpty() && !source.origin.isEmpty(); }
};

using ResultColumns = std::vector<ResultColumn>;
// The stored values of one row, one for each result column.
using RowValues = std::vector<QVariant>;
// Values set on a row and not yet written, by result column.
using ChangedValues = std::map<int, QVariant>;
