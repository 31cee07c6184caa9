#include "storage/archivereader.h"

#include "storage/byteshift.h"
#include "storage/entryfields.h"
#include "storage/storagesupport.h"

#include <QTemporaryFile>
#include <array>
#include <cstdio>
#include <memory>
#include <minizip/unzip.h>

namespace {

constexpr uLong kEncryptedFlag = 0x0001;

struct UnzipCloser
{
    void operator()(void* archive) const { unzClose(archive); }
};
using UnzipHandle = std::unique_ptr<void, UnzipCloser>;

QString unzipErrorText(int code)
{
    switch (code) {
    case UNZ_ERRNO:
        return lastSystemError();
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

SchoolFileResult notASchoolFile(const char* detail)
{
    return {SchoolFileError::NotASchoolFile, QString::fromLatin1(detail)};
}

// Reads the open entry to its end into target; its declared size must be met exactly, so
// that unzip's CRC-32 check covers the whole entry.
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
        if (target.write(block.data(), length) != length)
            return {SchoolFileError::WorkFolderUnwritable, target.errorString()};
        total += ZPOS64_T(length);
    }
    const int closed = unzCloseCurrentFile(archive);
    if (total != declaredSize)
        return {SchoolFileError::DamagedEntry, QStringLiteral("entry shorter than its recorded size")};
    if (closed != UNZ_OK)
        return damaged(closed);
    if (!target.flush())
        return {SchoolFileError::WorkFolderUnwritable, target.errorString()};
    return {};
}

} // namespace

SchoolFileResult extractFirstEntry(const QString& archivePath, const QString& databasePath)
{
    const UnzipHandle archive(unzOpen64(QFile::encodeName(archivePath).constData()));
    if (!archive)
        return notASchoolFile("no ZIP archive");
    if (unzGoToFirstFile(archive.get()) != UNZ_OK)
        return notASchoolFile("the archive holds no entry");
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(archive.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return notASchoolFile("unreadable central directory");
    QByteArray extraFields(qsizetype(info.size_file_extra), Qt::Uninitialized);
    if (unzGetCurrentFileInfo64(archive.get(), nullptr, nullptr, 0, extraFields.data(), info.size_file_extra, nullptr,
                                0)
        != UNZ_OK)
        return notASchoolFile("unreadable central directory");
    if (info.flag & kEncryptedFlag)
        return notASchoolFile("encrypted entry");
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
        return notASchoolFile("unsupported compression method");
    if (const int opened = unzOpenCurrentFile(archive.get()); opened != UNZ_OK)
        return damaged(opened);

    QTemporaryFile extracted(databasePath + QStringLiteral(".XXXXXX"));
    if (!extracted.open())
        return {SchoolFileError::WorkFolderUnwritable, extracted.errorString()};
    if (auto copied = copyEntry(archive.get(), info.uncompressed_size, extracted); !copied)
        return copied;

    extracted.setPermissions(ownerPermissions(quint32(info.external_fa)));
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
