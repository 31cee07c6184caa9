#include "storage/workfolder.h"

QString g_szWorkDir;

QString workingDatabasePath()
{
    return g_szWorkDir + QStringLiteral("/temp.mdb");
}

QString temporaryArchivePath()
{
    return g_szWorkDir + QStringLiteral("/tmp.tmp");
}
