#include "storage/archivereader.h"

#include "storage/byteshift.h"
#include "storage/entryfields.h"
#include "storage/memoryarchive.h"
#include "storage/storagesupport.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <array>
#include <cstdio>
#include <libdeflate.h>
#include <memory>
#include <minizip/unzip.h>

namespace {

constexpr uLong kEncryptedFlag = 0x0001;

struct UnzipCloser
{
    void operator()(void* archive) const { unzClose(archive); }
};
using UnzipHandle = std::unique_ptr<void, UnzipCloser>;

struct DecompressorFree
{
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// Written block by block, so that a failed write reports its own cause.
class ExtractedFile : public QTemporaryFile
{
public:
    using QTemporaryFile::QTemporaryFile;
    bool openUnbuffered() { return open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
};

QString unzipErrorText(int code)
{
    switch (code) {
    case UNZ_ERRNO:
        // minizip says so for a short read: the archive ends inside the entry's data.
        return QStringLiteral("the entry's data end early");
    case UNZ_CRCERROR:
        return QStringLiteral("CRC-32 mismatch");
    case Z_DATA_ERROR:
        return QStringLiteral("invalid deflate data");
    case Z_BUF_ERROR:
        return QStringLiteral("deflate data ends early");
    case UNZ_BADZIPFILE:
        return QStringLiteral("bad local file header");
    default:
        return QStringLiteral("unzip error %1").arg(code);
    }
}

SchoolFileResult damaged(int code)
{
    return {SchoolFileError::DamagedEntry, unzipErrorText(code)};
}

SchoolFileResult longerThanRecorded()
{
    return {SchoolFileError::DamagedEntry, QStringLiteral("entry longer than its recorded size")};
}

SchoolFileResult shorterThanRecorded()
{
    return {SchoolFileError::DamagedEntry, QStringLiteral("entry shorter than its recorded size")};
}

SchoolFileResult notASchoolFile(const QString& detail)
{
    return {SchoolFileError::NotASchoolFile, detail};
}

// A declared size is refused before anything is written: more than a save could write back,
// or more than the working folder has room for.
SchoolFileResult checkDeclaredSize(ZPOS64_T declaredSize, const QString& databasePath)
{
    if (declaredSize > ZPOS64_T(kLargestEntry))
        return notASchoolFile(
            QStringLiteral("the entry declares more than a school file can hold (%1 bytes, at most %2)")
                .arg(declaredSize)
                .arg(kLargestEntry));
    const QStorageInfo storage(QFileInfo(databasePath).absolutePath());
    if (storage.isValid() && declaredSize > ZPOS64_T(storage.bytesAvailable()))
        return {SchoolFileError::WorkFolderUnwritable,
                QStringLiteral("the entry declares %1 bytes, but the working folder has only %2 bytes free")
                    .arg(declaredSize)
                    .arg(storage.bytesAvailable())};
    return {};
}

// Reads the open entry to its end into target; its declared size must be met exactly, so
// that unzip's CRC-32 check covers the whole entry, and is never passed.
SchoolFileResult copyEntry(void* archive, ZPOS64_T declaredSize, QFile& target)
{
    std::array<char, kStorageBlockSize> block;
    ZPOS64_T total = 0;
    for (;;) {
        const int length = unzReadCurrentFile(archive, block.data(), unsigned(block.size()));
        if (length < 0)
            return damaged(length);
        if (length == 0)
            break;
        if (ZPOS64_T(length) > declaredSize - total)
            return longerThanRecorded();
        if (!writeWhole(target, block.data(), length))
            return {SchoolFileError::WorkFolderUnwritable, target.errorString()};
        total += ZPOS64_T(length);
    }
    const int closed = unzCloseCurrentFile(archive);
    if (total != declaredSize)
        return shorterThanRecorded();
    if (closed != UNZ_OK)
        return damaged(closed);
    if (!target.flush())
        return {SchoolFileError::WorkFolderUnwritable, target.errorString()};
    return {};
}

// Inflates the open entry, opened raw, in one call from the archive's own bytes: about twice
// as fast as zlib's stream with its CRC-32. The database is held whole in memory, which
// kWholeInflateLimit bounds.
SchoolFileResult inflateWhole(void* archive, QByteArrayView archiveBytes, const unz_file_info64& info, QFile& target)
{
    const ZPOS64_T start = unzGetCurrentFileZStreamPos64(archive);
    const auto available = ZPOS64_T(archiveBytes.size());
    if (start > available || info.compressed_size > available - start)
        return damaged(UNZ_ERRNO);
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor)
        return {SchoolFileError::WorkFolderUnwritable, QStringLiteral("Out of memory for the decompressor.")};
    QByteArray database(qsizetype(info.uncompressed_size), Qt::Uninitialized);
    size_t written = 0;
    switch (libdeflate_deflate_decompress(decompressor.get(), archiveBytes.data() + start, size_t(info.compressed_size),
                                          database.data(), size_t(database.size()), &written)) {
    case LIBDEFLATE_SUCCESS:
        break;
    case LIBDEFLATE_INSUFFICIENT_SPACE:
        return longerThanRecorded();
    default:
        return damaged(Z_DATA_ERROR);
    }
    if (written != size_t(database.size()))
        return shorterThanRecorded();
    if (libdeflate_crc32(0, database.constData(), written) != info.crc)
        return damaged(UNZ_CRCERROR);
    if (!writeWhole(target, database.constData(), database.size()) || !target.flush())
        return {SchoolFileError::WorkFolderUnwritable, target.errorString()};
    return {};
}

// archiveBytes: the whole plain archive where it is in memory, for the whole inflate; empty
// where minizip reads it from its file.
SchoolFileResult extractFrom(const UnzipHandle& archive, QByteArrayView archiveBytes, qint64 wholeInflateLimit,
                             const QString& databasePath, const DatabaseCheck& check)
{
    if (!archive)
        return notASchoolFile(QStringLiteral("no ZIP archive"));
    if (unzGoToFirstFile(archive.get()) != UNZ_OK)
        return notASchoolFile(QStringLiteral("the archive holds no entry"));
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(archive.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return notASchoolFile(QStringLiteral("unreadable central directory"));
    QByteArray extraFields(qsizetype(info.size_file_extra), Qt::Uninitialized);
    if (unzGetCurrentFileInfo64(archive.get(), nullptr, nullptr, 0, extraFields.data(), info.size_file_extra, nullptr,
                                0)
        != UNZ_OK)
        return notASchoolFile(QStringLiteral("unreadable central directory"));
    if (info.flag & kEncryptedFlag)
        return notASchoolFile(QStringLiteral("encrypted entry"));
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
        return notASchoolFile(QStringLiteral("unsupported compression method"));
    if (auto fits = checkDeclaredSize(info.uncompressed_size, databasePath); !fits)
        return fits;
    const bool whole = !archiveBytes.isEmpty() && info.compression_method == Z_DEFLATED
        && qint64(info.uncompressed_size) <= wholeInflateLimit;
    if (const int opened = unzOpenCurrentFile2(archive.get(), nullptr, nullptr, whole); opened != UNZ_OK)
        return damaged(opened);

    ExtractedFile extracted(databasePath + QStringLiteral(".XXXXXX"));
    if (!extracted.openUnbuffered())
        return {SchoolFileError::WorkFolderUnwritable, extracted.errorString()};
    auto copied = whole ? inflateWhole(archive.get(), archiveBytes, info, extracted)
                        : copyEntry(archive.get(), info.uncompressed_size, extracted);
    if (!copied)
        return copied;
    if (const QString refusal = check(extracted.fileName()); !refusal.isEmpty())
        return notASchoolFile(refusal);

    // A read-only mark of the entry is not taken over: the working database is always writable,
    // so that the school can be changed and is saved again as an ordinary file.
    extracted.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QDateTime stamped = timestampModificationTime(extraFields);
    extracted.setFileTime(stamped.isValid() ? stamped : fromDosDateTime(quint32(info.dosDate)),
                          QFileDevice::FileModificationTime);
    extracted.close();
    // rename(2) replaces the old working database in one step, read-only or not.
    if (std::rename(QFile::encodeName(extracted.fileName()).constData(), QFile::encodeName(databasePath).constData())
        != 0)
        return {SchoolFileError::WorkFolderUnwritable, lastSystemError()};
    extracted.setAutoRemove(false);
    return {};
}

} // namespace

SchoolFileResult extractFirstEntry(const QString& archivePath, const QString& databasePath, const DatabaseCheck& check,
                                   qint64 wholeInflateLimit)
{
    // Mapped, the archive is read in place and its entry can be inflated whole. A larger one
    // streams from the file, so that its pages do not add to the program's memory.
    QFile file(archivePath);
    if (file.open(QIODevice::ReadOnly) && file.size() > 0 && file.size() <= wholeInflateLimit) {
        if (const uchar* mapped = file.map(0, file.size()))
            return extractFirstEntry(QByteArrayView(mapped, file.size()), databasePath, check, wholeInflateLimit);
    }
    const UnzipHandle archive(unzOpen64(QFile::encodeName(archivePath).constData()));
    return extractFrom(archive, {}, wholeInflateLimit, databasePath, check);
}

SchoolFileResult extractFirstEntry(QByteArrayView archive, const QString& databasePath, const DatabaseCheck& check,
                                   qint64 wholeInflateLimit)
{
    const UnzipHandle opened(openArchiveInMemory(archive));
    return extractFrom(opened, archive, wholeInflateLimit, databasePath, check);
}
