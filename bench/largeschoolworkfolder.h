#pragma once

#include "largeschool.h"
#include "windowbench.h"

#include <QFile>

// Sets up a window bench whose working database is one large school.
inline void workOnLargeSchool(const QTemporaryDir& scratch)
{
    setUpWindowBench(scratch);
    QFile schema(QStringLiteral(PELORIN_SCHEMA_FILE));
    if (!schema.open(QIODevice::ReadOnly))
        fail(schema.fileName() + QStringLiteral(": ") + schema.errorString());
    largeschool::create(workingDatabasePath(), 0, schema.readAll());
}
