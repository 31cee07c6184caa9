#pragma once

#include "benchfailure.h"
#include "largeschool.h"
#include "storage/workfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Makes the program work in scratch, with one large school as its working database.
inline void workOnLargeSchool(const QTemporaryDir& scratch)
{
    g_szWorkDir = scratch.filePath(QStringLiteral("work"));
    QDir().mkpath(g_szWorkDir);
    QFile schema(QStringLiteral(PELORIN_SCHEMA_FILE));
    if (!schema.open(QIODevice::ReadOnly))
        fail(schema.fileName() + QStringLiteral(": ") + schema.errorString());
    largeschool::create(workingDatabasePath(), 0, schema.readAll());
}
