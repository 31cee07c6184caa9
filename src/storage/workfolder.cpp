#include "storage/workfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString g_szWorkDir;

namespace {

QString originRecordPath()
{
    return g_szWorkDir + QStringLiteral("/origin");
}

} // namespace

QString workingDatabasePath()
{
    return g_szWorkDir + QStringLiteral("/temp.mdb");
}

QString temporaryArchivePath()
{
    return g_szWorkDir + QStringLiteral("/tmp.tmp");
}

QString workingDatabaseOrigin()
{
    QFile record(originRecordPath());
    if (!record.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(record.readAll());
}

void recordWorkingDatabaseOrigin(const QString& schoolFile)
{
    QSaveFile record(originRecordPath());
    if (!record.open(QIODevice::WriteOnly) || record.write(QFileInfo(schoolFile).absoluteFilePath().toUtf8()) < 0
        || !record.commit())
        forgetWorkingDatabaseOrigin();
}

void forgetWorkingDatabaseOrigin()
{
    QFile::remove(originRecordPath());
}

void removeWorkingDatabase()
{
    QFile::remove(workingDatabasePath());
    forgetWorkingDatabaseOrigin();
}
