/*
 * Derives the file names of the working folder from g_szWorkDir and keeps two small records beside
 * the working database: the school file it came from, and the change count last known to be stored
 * there. Unsaved work is found by comparing that recorded count with the one in the database
 * file's header, so no database connection is needed. The names are built anew on each call, so
 * g_szWorkDir has to be set before the first one.
 */
#include "storage/workfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString g_szWorkDir;
QString g_szTemplateFile;

namespace {

QString originRecordPath()
{
    return g_szWorkDir + QStringLiteral("/origin");
}

QString savedStateRecordPath()
{
    return g_szWorkDir + QStringLiteral("/saved");
}

std::optional<quint32> recordedSavedState()
{
    QFile record(savedStateRecordPath());
    if (!record.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const quint32 state = record.readAll().toUInt(&ok);
    // Text that is not a number counts as no record, which workingDatabaseHasUnsavedWork takes as
    // unsaved work.
    return ok ? std::optional(state) : std::nullopt;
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
    // The old record is replaced only on commit; after a failure it is removed, since it may name
    // another school file.
    if (!record.open(QIODevice::WriteOnly) || record.write(QFileInfo(schoolFile).absoluteFilePath().toUtf8()) < 0
        || !record.commit())
        forgetWorkingDatabaseOrigin();
}

void forgetWorkingDatabaseOrigin()
{
    QFile::remove(originRecordPath());
}

QString snapshotDatabasePath()
{
    return g_szWorkDir + QStringLiteral("/snapshot.mdb");
}

QString snapshotArchivePath()
{
    return g_szWorkDir + QStringLiteral("/snapshot.tmp");
}

std::optional<quint32> databaseState(const QString& databasePath)
{
    // The database file's header counts every transaction that changed it (bytes 24 to 27,
    // big-endian), as long as the rollback journal is used.
    constexpr qint64 counterOffset = 24;
    // sizeof counts the closing zero, so all 16 bytes of the signature are compared.
    constexpr char magic[] = "SQLite format 3";
    QFile database(databasePath);
    if (!database.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = database.read(counterOffset + 4);
    if (header.size() != counterOffset + 4 || !header.startsWith(QByteArrayView(magic, sizeof magic)))
        return std::nullopt;
    const auto byte = [&header](qint64 i) { return quint32(quint8(header[i])); };
    // Bytes 0, 0, 1 and 2 give 1 * 256 + 2 = 258.
    return byte(counterOffset) << 24 | byte(counterOffset + 1) << 16 | byte(counterOffset + 2) << 8
        | byte(counterOffset + 3);
}

void recordWorkingDatabaseSaved(std::optional<quint32> state)
{
    QSaveFile record(savedStateRecordPath());
    if (!state || !record.open(QIODevice::WriteOnly) || record.write(QByteArray::number(*state)) < 0
        || !record.commit())
        QFile::remove(savedStateRecordPath());
}

bool workingDatabaseHasUnsavedWork()
{
    if (!QFileInfo::exists(workingDatabasePath()))
        return false;
    const std::optional<quint32> saved = recordedSavedState();
    // A database that cannot be read has no state, which differs from the recorded one and so
    // counts as unsaved.
    return !saved || databaseState(workingDatabasePath()) != saved;
}

void removeWorkingDatabase()
{
    QFile::remove(workingDatabasePath());
    forgetWorkingDatabaseOrigin();
    QFile::remove(savedStateRecordPath());
}
