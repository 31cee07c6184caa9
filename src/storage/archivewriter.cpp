#include "storage/archivewriter.h"

#include "storage/byteshift.h"
#include "storage/entryfields.h"
#include "storage/storagesupport.h"

#include <QFileInfo>
#include <QtEndian>
#include <array>
#include <memory>
#include <minizip/zip.h>
#include <zlib.h>

namespace {

constexpr char kEntryName[] = "aaa";
constexpr int kCompressionLevel = 8;
constexpr int kMemoryLevel = 8;
constexpr uLong kVersionMadeBy = 0x0B17;
constexpr qint64 kEndOfCentralDirectorySize = 22; // the archive has no comment
constexpr qint64 kCentralDirectoryOffsetField = 16;
constexpr qint64 kInternalAttributesField = 36;

struct ZipCloser
{
    void operator()(void* zip) const { zipClose(zip, nullptr); }
};
using ZipHandle = std::unique_ptr<void, ZipCloser>;

class RawDeflater
{
public:
    RawDeflater()
    {
        m_ok = deflateInit2(&m_stream, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY)
            == Z_OK;
    }
    ~RawDeflater() { deflateEnd(&m_stream); }
    RawDeflater(const RawDeflater&) = delete;
    RawDeflater& operator=(const RawDeflater&) = delete;

    bool ok() const { return m_ok; }
    z_stream& stream() { return m_stream; }

private:
    z_stream m_stream {};
    bool m_ok = false;
};

SchoolFileResult archiveWriteFailure()
{
    return {SchoolFileError::WorkFolderUnwritable, lastSystemError()};
}

// Deflates the database into the open entry; the entry's CRC-32 and size come back.
SchoolFileResult deflateInto(void* zip, QFile& database, RawDeflater& deflater, uLong& crc, uLong& size)
{
    std::array<Bytef, kStorageBlockSize> input;
    std::array<Bytef, kStorageBlockSize> output;
    z_stream& stream = deflater.stream();
    crc = crc32(0, nullptr, 0);
    size = 0;
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        const qint64 length = database.read(reinterpret_cast<char*>(input.data()), qint64(input.size()));
        if (length < 0)
            return {SchoolFileError::DatabaseUnreadable, database.errorString()};
        crc = crc32_z(crc, input.data(), size_t(length));
        size += uLong(length);
        flush = length == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = input.data();
        stream.avail_in = uInt(length);
        do {
            stream.next_out = output.data();
            stream.avail_out = uInt(output.size());
            deflate(&stream, flush);
            const unsigned produced = unsigned(output.size()) - stream.avail_out;
            if (produced > 0 && zipWriteInFileInZip(zip, output.data(), produced) != ZIP_OK)
                return archiveWriteFailure();
        } while (stream.avail_out == 0);
    }
    return {};
}

// minizip cannot know the compressor's judgement before the entry is done, so the single
// central directory record is corrected afterwards.
SchoolFileResult markEntryAsText(const QString& archivePath)
{
    QFile archive(archivePath);
    std::array<char, 4> offset {};
    const char text[2] = {1, 0};
    const bool marked = archive.open(QIODevice::ReadWrite)
        && archive.seek(archive.size() - kEndOfCentralDirectorySize + kCentralDirectoryOffsetField)
        && archive.read(offset.data(), qint64(offset.size())) == qint64(offset.size())
        && archive.seek(qFromLittleEndian<quint32>(offset.data()) + kInternalAttributesField)
        && archive.write(text, sizeof text) == qint64(sizeof text) && archive.flush();
    if (!marked)
        return {SchoolFileError::WorkFolderUnwritable, archive.errorString()};
    return {};
}

} // namespace

SchoolFileResult writePlainArchive(const QString& databasePath, const QString& archivePath)
{
    const QFileInfo databaseInfo(databasePath);
    const EntryFields fields = entryFieldsFor(databaseInfo);
    QFile database(databasePath);
    if (!database.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {SchoolFileError::DatabaseUnreadable, database.errorString()};
    if (database.size() > kLargestEntry)
        return {SchoolFileError::DatabaseUnreadable, QStringLiteral("The database is too large for a school file.")};
    RawDeflater deflater;
    if (!deflater.ok())
        return {SchoolFileError::WorkFolderUnwritable, QString::fromLatin1(deflater.stream().msg)};

    ZipHandle zip(zipOpen64(QFile::encodeName(archivePath).constData(), APPEND_STATUS_CREATE));
    if (!zip)
        return archiveWriteFailure();
    zip_fileinfo info {};
    info.dosDate = fields.dosDateTime;
    info.external_fa = fields.externalAttributes;
    // Compressed by us and handed over raw, so that the compressor's text judgement is known.
    const int opened = zipOpenNewFileInZip4(
        zip.get(), kEntryName, &info, fields.localExtraField.constData(), uInt(fields.localExtraField.size()),
        fields.centralExtraField.constData(), uInt(fields.centralExtraField.size()), nullptr, Z_DEFLATED,
        kCompressionLevel, 1, -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy, 0);
    if (opened != ZIP_OK)
        return archiveWriteFailure();
    uLong crc = 0;
    uLong size = 0;
    if (auto deflated = deflateInto(zip.get(), database, deflater, crc, size); !deflated)
        return deflated;
    if (zipCloseFileInZipRaw(zip.get(), size, crc) != ZIP_OK || zipClose(zip.release(), nullptr) != ZIP_OK)
        return archiveWriteFailure();
    if (deflater.stream().data_type == Z_TEXT)
        return markEntryAsText(archivePath);
    return {};
}
