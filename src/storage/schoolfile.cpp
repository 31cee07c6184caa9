#include "storage/schoolfile.h"

#include "storage/archivereader.h"
#include "storage/archivewriter.h"
#include "storage/byteshift.h"
#include "storage/schoolfileversions.h"
#include "storage/storagesupport.h"
#include "storage/workfolder.h"

#include <QFile>
#include <QSaveFile>
#include <optional>

namespace {

SchoolFileResult copyShifted(QIODevice& source, SchoolFileError sourceError, QIODevice& target,
                             SchoolFileError targetError, ShiftDirection direction)
{
    switch (shiftCopy(source, target, direction)) {
    case CopyFailure::Read:
        return {sourceError, source.errorString()};
    case CopyFailure::Write:
        return {targetError, target.errorString()};
    case CopyFailure::None:
        break;
    }
    return {};
}

// The school file is written beside its target and renamed over it only when complete.
SchoolFileResult encodeSchoolFile(const QString& archivePath, const QString& path, SaveGuard guard)
{
    QFile archive(archivePath);
    if (!archive.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {SchoolFileError::WorkFolderUnwritable, archive.errorString()};
    QSaveFile schoolFile(path);
    if (!schoolFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {SchoolFileError::TargetUnwritable, schoolFile.errorString()};
    if (auto copied = copyShifted(archive, SchoolFileError::WorkFolderUnwritable, schoolFile,
                                  SchoolFileError::TargetUnwritable, ShiftDirection::ArchiveToSchoolFile);
        !copied)
        return copied;
    // Checked as late as it can be: what another program or computer saved is never replaced unseen.
    if (guard.expected && !fileUnchanged(*guard.expected, path))
        return {SchoolFileError::ChangedOnDisk, {}};
    const FileIdentity ours = identifyOpenFile(int(schoolFile.handle()));
    // The school file about to be replaced is kept first; losing that copy never stops the save.
    if (!SchoolFileVersions::keep(path, QDateTime::currentDateTime()))
        qWarning("the replaced school file could not be kept as a version");
    if (!schoolFile.commit())
        return {SchoolFileError::TargetUnwritable, schoolFile.errorString()};
    if (guard.written) {
        // The bytes read back are ours while the file keeps the size and time it was written with.
        const FileIdentity onDisk = identifyFile(path);
        *guard.written = onDisk.size == ours.size && onDisk.modifiedNs == ours.modifiedNs ? onDisk : ours;
    }
    return {};
}

SchoolFileResult decodeSchoolFile(const QString& path, const QString& archivePath)
{
    QFile schoolFile(path);
    if (!schoolFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {SchoolFileError::SourceUnreadable, schoolFile.errorString()};
    QFile archive(archivePath);
    if (!archive.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return {SchoolFileError::WorkFolderUnwritable, archive.errorString()};
    return copyShifted(schoolFile, SchoolFileError::SourceUnreadable, archive, SchoolFileError::WorkFolderUnwritable,
                       ShiftDirection::SchoolFileToArchive);
}

} // namespace

SchoolFileResult PackDatabase(const QString& databasePath, const QString& archivePath, const QString& path,
                              SaveGuard guard)
{
    const FileRemover archiveRemover(archivePath);
    if (auto written = writePlainArchive(databasePath, archivePath); !written)
        return written;
    return encodeSchoolFile(archivePath, path, guard);
}

SchoolFileResult SaveSchoolFile(const QString& path, AfterSave after, SaveGuard guard)
{
    if (auto packed = PackDatabase(workingDatabasePath(), temporaryArchivePath(), path, guard); !packed)
        return packed;
    // Nothing changes the working database while it is packed: its state now is the one saved.
    if (after == AfterSave::KeepWorkingDatabase)
        recordWorkingDatabaseSaved(databaseState(workingDatabasePath()));
    else
        removeWorkingDatabase();
    return {};
}

SchoolFileResult OpenSchoolFile(const QString& path, const DatabaseCheck& check, FileIdentity* opened)
{
    const FileRemover archiveRemover(temporaryArchivePath());
    // Taken before reading: a change made while it is read shows at the next save.
    const FileIdentity identity = opened ? identifyFile(path) : FileIdentity {};
    if (auto decoded = decodeSchoolFile(path, temporaryArchivePath()); !decoded)
        return decoded;
    // While the working database is being replaced, its origin is unknown rather than wrong.
    const QString previousOrigin = workingDatabaseOrigin();
    forgetWorkingDatabaseOrigin();
    if (auto extracted = extractFirstEntry(temporaryArchivePath(), workingDatabasePath(), check); !extracted) {
        if (!previousOrigin.isEmpty())
            recordWorkingDatabaseOrigin(previousOrigin);
        return extracted;
    }
    recordWorkingDatabaseOrigin(path);
    recordWorkingDatabaseSaved(databaseState(workingDatabasePath()));
    if (opened)
        *opened = identity;
    return {};
}
