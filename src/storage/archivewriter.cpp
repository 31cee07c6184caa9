/*
 * Packs a database file into a ZIP archive with a single deflated entry. Up to a size limit the
 * file is read and deflated in one libdeflate call; above it, zlib deflates it block by block.
 * Both ways share the same order: open the entry raw, hand over deflated bytes, then close it with
 * the size and CRC-32 of the undeflated data, which minizip cannot work out from what it is given.
 * The open archive is owned by one handle, which closes it on an early return. The streamed way
 * may patch the finished file once more.
 */
#include "storage/archivewriter.h"

#include "storage/byteshift.h"
#include "storage/entryfields.h"
#include "storage/storagesupport.h"

#include <QFileInfo>
#include <QtEndian>
#include <array>
#include <libdeflate.h>
#include <memory>
#include <minizip/zip.h>
#include <zlib.h>

namespace {

constexpr char kEntryName[] = "aaa";
// The level the entry records; with 8 its flags carry the maximum-compression option.
constexpr int kRecordedLevel = 8;
// The fastest of libdeflate's levels whose output is no larger than zlib's at level 8 on a
// school's database.
constexpr int kWholeDeflateLevel = 5;
constexpr int kMemoryLevel = 8;
constexpr uLong kVersionMadeBy = 0x0B17;
// The record is the last thing in the file, so without a comment it begins exactly this far before
// the end.
constexpr qint64 kEndOfCentralDirectorySize = 22; // the archive has no comment
constexpr qint64 kCentralDirectoryOffsetField = 16;
constexpr qint64 kInternalAttributesField = 36;
constexpr uLong kTextAttribute = 1;

struct ZipCloser
{
    // Reached only where a step failed before closeArchive gave up the handle; the result is
    // dropped because a failure is already being reported.
    void operator()(void* zip) const { zipClose(zip, nullptr); }
};
using ZipHandle = std::unique_ptr<void, ZipCloser>;

struct CompressorFree
{
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// Owns a zlib stream that yields bare deflate data: the negative window bits leave out the zlib
// header and trailer, which have no place in a ZIP entry. It cannot be copied, since zlib's
// internal state points back to its z_stream.
class RawDeflater
{
public:
    RawDeflater()
    {
        m_ok
            = deflateInit2(&m_stream, kRecordedLevel, Z_DEFLATED, -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~RawDeflater() { deflateEnd(&m_stream); }
    RawDeflater(const RawDeflater&) = delete;
    RawDeflater& operator=(const RawDeflater&) = delete;

    bool ok() const { return m_ok; }
    z_stream& stream() { return m_stream; }

private:
    // Zeroed, because null allocator fields make zlib use its own allocation functions.
    z_stream m_stream {};
    bool m_ok = false;
};

// To be called straight after the failing call. The result is built before the caller's ZipHandle
// is destroyed, so closing the archive cannot replace the error it reports.
SchoolFileResult archiveWriteFailure()
{
    return {SchoolFileError::WorkFolderUnwritable, lastSystemError()};
}

// The judgement zlib makes of its input: text unless a control character other than tab, line
// feed, carriage return, bell, backspace, vertical tab, form feed, substitute and escape occurs,
// and only if at least one printable character, tab, line feed or carriage return does.
bool judgedAsText(const QByteArray& data)
{
    constexpr quint32 binaryControls = 0xF3FFC07F; // bit n set: byte n marks binary data
    bool text = false;
    for (const char byte : data) {
        // Unsigned, so that bytes from 128 up count as printable and not as negative values below
        // 32.
        const quint8 value = quint8(byte);
        // Byte 0 meets bit 0, which is set, and ends the search. Byte 9 meets a clear bit and
        // counts as text below; byte 27 meets a clear bit too but proves nothing, so data made of
        // it alone, like empty data, are not text.
        if (value < 32 && ((binaryControls >> value) & 1))
            return false;
        text = text || value >= 32 || value == '\t' || value == '\n' || value == '\r';
    }
    return text;
}

// Makes the entry current in the archive, ready for raw deflate data. The level passed on only
// shapes the entry's flags, and the last argument, 0, rules out ZIP64 records, which is why the
// database's size is bounded by kLargestEntry.
SchoolFileResult openEntry(void* zip, const EntryFields& fields, uLong internalAttributes)
{
    zip_fileinfo info {};
    info.dosDate = fields.dosDateTime;
    info.internal_fa = internalAttributes;
    info.external_fa = fields.externalAttributes;
    // The data are deflated by us and handed over raw.
    const int opened = zipOpenNewFileInZip4(
        zip, kEntryName, &info, fields.localExtraField.constData(), uInt(fields.localExtraField.size()),
        fields.centralExtraField.constData(), uInt(fields.centralExtraField.size()), nullptr, Z_DEFLATED,
        kRecordedLevel, 1, -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy, 0);
    return opened == ZIP_OK ? SchoolFileResult {} : archiveWriteFailure();
}

// Ends the entry and then the archive. The handle is released as zipClose is called, so its
// deleter does not close the archive again; if ending the entry fails, the handle still owns the
// archive and closes it later.
SchoolFileResult closeArchive(ZipHandle& zip, uLong size, uLong crc)
{
    if (zipCloseFileInZipRaw(zip.get(), size, crc) != ZIP_OK || zipClose(zip.release(), nullptr) != ZIP_OK)
        return archiveWriteFailure();
    return {};
}

// The whole database in one deflate call: several times faster than zlib's stream, and smaller.
SchoolFileResult writeWhole(ZipHandle& zip, const EntryFields& fields, QFile& database)
{
    QByteArray data(database.size(), Qt::Uninitialized);
    if (database.read(data.data(), data.size()) != data.size())
        return {SchoolFileError::DatabaseUnreadable, database.errorString()};
    const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(kWholeDeflateLevel));
    if (!compressor)
        return {SchoolFileError::WorkFolderUnwritable, QStringLiteral("Out of memory for the compressor.")};
    // Room for the worst case, where deflating makes the data longer; a length of 0 below would
    // mean that the output did not fit.
    QByteArray deflated(qsizetype(libdeflate_deflate_compress_bound(compressor.get(), size_t(data.size()))),
                        Qt::Uninitialized);
    const size_t length = libdeflate_deflate_compress(compressor.get(), data.constData(), size_t(data.size()),
                                                      deflated.data(), size_t(deflated.size()));
    if (length == 0)
        return {SchoolFileError::WorkFolderUnwritable, QStringLiteral("The database could not be deflated.")};
    const uLong crc = libdeflate_crc32(0, data.constData(), size_t(data.size()));

    // All the data are at hand, so the text mark goes in with the entry and needs no later
    // correction.
    if (auto opened = openEntry(zip.get(), fields, judgedAsText(data) ? kTextAttribute : 0); !opened)
        return opened;
    if (zipWriteInFileInZip(zip.get(), deflated.constData(), unsigned(length)) != ZIP_OK)
        return archiveWriteFailure();
    return closeArchive(zip, uLong(data.size()), crc);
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
        // Only an empty read ends the stream. With blocks of 16384, a database of 40000 bytes is
        // read as 16384, 16384, 7232 and 0 bytes, and the last round flushes what zlib still
        // holds.
        flush = length == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = input.data();
        stream.avail_in = uInt(length);
        // A full output block may mean that more is waiting, so deflate is called again until it
        // leaves room. Such a call may find nothing to do and return Z_BUF_ERROR, which is
        // harmless; hence only Z_STREAM_ERROR counts as a failure.
        do {
            stream.next_out = output.data();
            stream.avail_out = uInt(output.size());
            if (deflate(&stream, flush) == Z_STREAM_ERROR)
                return {SchoolFileError::WorkFolderUnwritable, QStringLiteral("deflate stream error")};
            const unsigned produced = unsigned(output.size()) - stream.avail_out;
            if (produced > 0 && zipWriteInFileInZip(zip, output.data(), produced) != ZIP_OK)
                return archiveWriteFailure();
        } while (stream.avail_out == 0);
    }
    return {};
}

// The stream's text judgement is known only after the entry is done, so the single central
// directory record is corrected afterwards.
SchoolFileResult markEntryAsText(const QString& archivePath)
{
    QFile archive(archivePath);
    std::array<char, 4> offset {};
    const char text[2] = {1, 0};
    // In an archive of 1000 bytes the end record starts at 978 and its offset field at 994. If
    // that field holds 900, the two attribute bytes are written at 936.
    const bool marked = archive.open(QIODevice::ReadWrite)
        && archive.seek(archive.size() - kEndOfCentralDirectorySize + kCentralDirectoryOffsetField)
        && archive.read(offset.data(), qint64(offset.size())) == qint64(offset.size())
        && archive.seek(qFromLittleEndian<quint32>(offset.data()) + kInternalAttributesField)
        && archive.write(text, sizeof text) == qint64(sizeof text) && archive.flush();
    if (!marked)
        return {SchoolFileError::WorkFolderUnwritable, archive.errorString()};
    return {};
}

SchoolFileResult writeStreamed(ZipHandle& zip, const EntryFields& fields, QFile& database, const QString& archivePath)
{
    RawDeflater deflater;
    if (!deflater.ok())
        return {SchoolFileError::WorkFolderUnwritable, QString::fromLatin1(deflater.stream().msg)};
    if (auto opened = openEntry(zip.get(), fields, 0); !opened)
        return opened;
    uLong crc = 0;
    uLong size = 0;
    if (auto deflated = deflateInto(zip.get(), database, deflater, crc, size); !deflated)
        return deflated;
    // The archive must be closed before it is marked: only closing writes the central directory
    // that markEntryAsText changes.
    if (auto closed = closeArchive(zip, size, crc); !closed)
        return closed;
    if (deflater.stream().data_type == Z_TEXT)
        return markEntryAsText(archivePath);
    return {};
}

} // namespace

// The result alone tells whether the archive is complete, as a file can be left at archivePath
// after a failure too.
SchoolFileResult writePlainArchive(const QString& databasePath, const QString& archivePath, qint64 wholeDeflateLimit)
{
    const QFileInfo databaseInfo(databasePath);
    const EntryFields fields = entryFieldsFor(databaseInfo);
    QFile database(databasePath);
    if (!database.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {SchoolFileError::DatabaseUnreadable, database.errorString()};
    if (database.size() > kLargestEntry)
        return {SchoolFileError::DatabaseUnreadable, QStringLiteral("The database is too large for a school file.")};

    // Created only after the database was opened and its size accepted, because this empties a
    // file already at archivePath.
    ZipHandle zip(zipOpen64(QFile::encodeName(archivePath).constData(), APPEND_STATUS_CREATE));
    if (!zip)
        return archiveWriteFailure();
    if (database.size() <= wholeDeflateLimit)
        return writeWhole(zip, fields, database);
    return writeStreamed(zip, fields, database, archivePath);
}
