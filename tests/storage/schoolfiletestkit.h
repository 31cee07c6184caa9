#pragma once

#include "storage/byteshift.h"
#include "storage/workfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <minizip/zip.h>
#include <zlib.h>

// A fresh folder per test with the working folder "work" inside it; g_szWorkDir points there
// while the object lives.
class WorkFolderFixture
{
public:
    WorkFolderFixture()
        : m_previous(g_szWorkDir)
    {
        QDir(m_root.path()).mkdir(QStringLiteral("work"));
        g_szWorkDir = m_root.filePath(QStringLiteral("work"));
    }
    ~WorkFolderFixture() { g_szWorkDir = m_previous; }
    WorkFolderFixture(const WorkFolderFixture&) = delete;
    WorkFolderFixture& operator=(const WorkFolderFixture&) = delete;

    QString root() const { return m_root.path(); }
    QString path(const QString& name) const { return m_root.filePath(name); }

private:
    QTemporaryDir m_root;
    QString m_previous;
};

// The container's tests hold arbitrary bytes where a database would be.
inline QString acceptAnyDatabase(const QString&)
{
    return {};
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

// Every name in a folder, hidden ones too, sorted.
inline QStringList folderEntries(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The working folder after a school file holding database was opened: the working database and
// its origin, and the record of its saved state where the database is one the engine can read.
inline QStringList workFolderAfterOpening(const QByteArray& database)
{
    QStringList entries {QStringLiteral("origin"), QStringLiteral("temp.mdb")};
    if (database.startsWith(QByteArrayLiteral("SQLite format 3")) && database.size() >= 28)
        entries.insert(1, QStringLiteral("saved"));
    return entries;
}

inline QByteArray shiftBytes(QByteArray bytes, int shift)
{
    for (char& byte : bytes)
        byte = char(quint8(byte) + shift);
    return bytes;
}

inline QByteArray toSchoolFileBytes(const QByteArray& archive)
{
    return shiftBytes(archive, kSchoolFileByteShift);
}

inline QByteArray toArchiveBytes(const QByteArray& schoolFile)
{
    return shiftBytes(schoolFile, 256 - kSchoolFileByteShift);
}

// Database-like bytes: runs of zeros, repeated records and noise, reproducible from the seed.
inline QByteArray sampleBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes;
    bytes.reserve(size + 64);
    quint32 state = seed;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 24;
    };
    while (bytes.size() < size) {
        switch (next() % 3) {
        case 0:
            bytes.append(qsizetype(next() % 64), '\0');
            break;
        case 1:
            bytes.append("Petrosyan|Aram|Gagiki|2010-04-03|");
            break;
        default:
            for (int i = 0; i < 32; ++i)
                bytes.append(char(next()));
        }
    }
    bytes.truncate(size);
    return bytes;
}

inline QDateTime utcTime(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// MS-DOS date (high half) and time (low half) as the ZIP format stores them.
inline quint32 dosStamp(int year, int month, int day, int hour, int minute, int second)
{
    return quint32((year - 1980) << 9 | month << 5 | day) << 16 | quint32(hour << 11 | minute << 5 | second / 2);
}

inline QByteArray rawDeflate(const QByteArray& data)
{
    z_stream stream {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

inline uLong crcOf(const QByteArray& data)
{
    return crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
}

// One entry of an archive written by another tool. With a declared size, the data are stored
// as given (already compressed for method 8) and the headers claim that size.
struct ForeignEntry
{
    QByteArray name;
    QByteArray data;
    int method = Z_DEFLATED;
    qint64 declaredSize = -1;
};

inline QByteArray foreignArchive(const QList<ForeignEntry>& entries, quint32 dosDateTime, quint32 externalAttributes,
                                 const QString& scratchPath)
{
    const zipFile zip = zipOpen64(QFile::encodeName(scratchPath).constData(), APPEND_STATUS_CREATE);
    for (const ForeignEntry& entry : entries) {
        zip_fileinfo info {};
        info.dosDate = dosDateTime;
        info.external_fa = externalAttributes;
        const bool raw = entry.declaredSize >= 0;
        zipOpenNewFileInZip2(zip, entry.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, entry.method,
                             entry.method == 0 ? 0 : Z_DEFAULT_COMPRESSION, raw);
        zipWriteInFileInZip(zip, entry.data.constData(), unsigned(entry.data.size()));
        if (raw)
            zipCloseFileInZipRaw(zip, uLong(entry.declaredSize), crcOf(entry.data));
        else
            zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    const QByteArray bytes = readBytes(scratchPath);
    QFile::remove(scratchPath);
    return bytes;
}

// Little-endian fields of an archive, read in order; reading past the end yields zeros and
// marks the reader as overrun.
class ArchiveCursor
{
public:
    explicit ArchiveCursor(const QByteArray& bytes, qsizetype at = 0)
        : m_bytes(bytes)
        , m_at(at)
    {
    }

    quint16 u16() { return quint16(unsigned(take(2))); }
    quint32 u32() { return quint32(take(4)); }
    QByteArray bytes(qsizetype count)
    {
        if (count < 0 || m_at + count > m_bytes.size()) {
            m_overrun = true;
            return {};
        }
        const QByteArray part = m_bytes.mid(m_at, count);
        m_at += count;
        return part;
    }
    qsizetype position() const { return m_at; }
    bool overrun() const { return m_overrun; }

private:
    quint64 take(int width)
    {
        const QByteArray part = bytes(width);
        quint64 value = 0;
        for (int i = part.size() - 1; i >= 0; --i)
            value = value << 8 | quint8(part[i]);
        return value;
    }

    const QByteArray& m_bytes;
    qsizetype m_at;
    bool m_overrun = false;
};

// The headers of an archive's first entry, its central directory record and end record.
struct ArchiveLayout
{
    struct Header
    {
        quint32 signature = 0;
        quint16 versionMadeBy = 0; // central directory only
        quint16 versionNeeded = 0;
        quint16 flag = 0;
        quint16 method = 0;
        quint32 dosDateTime = 0;
        quint32 crc = 0;
        quint32 compressedSize = 0;
        quint32 uncompressedSize = 0;
        QByteArray name;
        QByteArray extra;
        QByteArray comment; // central directory only
        quint16 diskStart = 0;
        quint16 internalAttributes = 0;
        quint32 externalAttributes = 0;
        quint32 localHeaderOffset = 0;
    };
    Header local;
    Header central;
    QByteArray data;
    quint32 endSignature = 0;
    quint16 disk = 0;
    quint16 centralDisk = 0;
    quint16 entriesOnDisk = 0;
    quint16 entries = 0;
    quint32 centralSize = 0;
    quint32 centralOffset = 0;
    quint16 archiveCommentLength = 0;
    qsizetype centralStart = 0;
    qsizetype endStart = 0;
    qsizetype endFinish = 0;
    bool overrun = false;
};

// The fields that a local header and a central directory record hold alike, in the same order.
inline void readSharedFields(ArchiveCursor& cursor, ArchiveLayout::Header& header)
{
    header.versionNeeded = cursor.u16();
    header.flag = cursor.u16();
    header.method = cursor.u16();
    header.dosDateTime = quint32(cursor.u16()) | quint32(cursor.u16()) << 16;
    header.crc = cursor.u32();
    header.compressedSize = cursor.u32();
    header.uncompressedSize = cursor.u32();
}

// Reads the archive front to back, the way its writer laid it out.
inline ArchiveLayout parseArchive(const QByteArray& archive)
{
    ArchiveLayout layout;
    ArchiveCursor cursor(archive);
    ArchiveLayout::Header& local = layout.local;
    local.signature = cursor.u32();
    readSharedFields(cursor, local);
    const quint16 localNameLength = cursor.u16();
    const quint16 localExtraLength = cursor.u16();
    local.name = cursor.bytes(localNameLength);
    local.extra = cursor.bytes(localExtraLength);
    layout.data = cursor.bytes(local.compressedSize);

    layout.centralStart = cursor.position();
    ArchiveLayout::Header& central = layout.central;
    central.signature = cursor.u32();
    central.versionMadeBy = cursor.u16();
    readSharedFields(cursor, central);
    const quint16 centralNameLength = cursor.u16();
    const quint16 centralExtraLength = cursor.u16();
    const quint16 commentLength = cursor.u16();
    central.diskStart = cursor.u16();
    central.internalAttributes = cursor.u16();
    central.externalAttributes = cursor.u32();
    central.localHeaderOffset = cursor.u32();
    central.name = cursor.bytes(centralNameLength);
    central.extra = cursor.bytes(centralExtraLength);
    central.comment = cursor.bytes(commentLength);

    layout.endStart = cursor.position();
    layout.endSignature = cursor.u32();
    layout.disk = cursor.u16();
    layout.centralDisk = cursor.u16();
    layout.entriesOnDisk = cursor.u16();
    layout.entries = cursor.u16();
    layout.centralSize = cursor.u32();
    layout.centralOffset = cursor.u32();
    layout.archiveCommentLength = cursor.u16();
    layout.endFinish = cursor.position();
    layout.overrun = cursor.overrun();
    return layout;
}

inline QByteArray rawInflate(const QByteArray& data, qsizetype expectedSize)
{
    QByteArray out(expectedSize + 1, '\0');
    z_stream stream {};
    inflateInit2(&stream, -MAX_WBITS);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = inflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : QByteArray();
}
