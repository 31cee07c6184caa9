/*
 * Opens a ZIP archive held in memory and reads its entries by exact name, each whole or not at
 * all. The constructor settles once whether the archive is usable; after a refusal there, a lookup
 * reports its entry as not found. A lookup moves the archive's current entry, which lookups share
 * although the method is const, so two must not run at once on one package. Limits are applied to
 * the recorded size before memory is reserved for it.
 */
#include "spreadsheet/zippackage.h"

#include "spreadsheet/sheetmessages.h"
#include "storage/memoryarchive.h"

#include <array>
#include <minizip/unzip.h>

namespace {

constexpr uLong encryptedFlag = 0x0001;
constexpr int stored = 0;

} // namespace

void ZipPackage::Closer::operator()(void* archive) const
{
    unzClose(archive);
}

ZipPackage::ZipPackage(QByteArrayView bytes, const SpreadsheetLimits& limits)
    : m_archive(openArchiveInMemory(bytes))
    , m_limits(limits)
{
    unz_global_info64 info {};
    if (!m_archive || unzGetGlobalInfo64(m_archive.get(), &info) != UNZ_OK)
        m_refusal = SheetMessage::notAPackage;
    else if (info.number_entry > ZPOS64_T(m_limits.archiveEntries))
        m_refusal = SheetMessage::tooManyEntries;
}

ZipPackage::~ZipPackage() = default;

ZipPackage::Entry ZipPackage::entry(const QString& name) const
{
    Entry entry;
    // The refusal is tested first, so a null archive never reaches minizip. The 1 asks for a
    // case-sensitive match.
    if (!m_refusal.isEmpty() || unzLocateFile(m_archive.get(), name.toUtf8().constData(), 1) != UNZ_OK)
        return entry;
    entry.found = true;
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(m_archive.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        entry.refusal = SheetMessage::damagedEntry(name, QStringLiteral("central directory"));
        return entry;
    }
    if ((info.flag & encryptedFlag) || (info.compression_method != stored && info.compression_method != Z_DEFLATED)) {
        entry.refusal = SheetMessage::damagedEntry(name, QStringLiteral("encrypted or unknown compression"));
        return entry;
    }
    if (info.uncompressed_size > ZPOS64_T(m_limits.entryBytes)) {
        entry.refusal = SheetMessage::entryTooLarge(name, m_limits.entryBytes);
        return entry;
    }
    if (unzOpenCurrentFile(m_archive.get()) != UNZ_OK) {
        entry.refusal = SheetMessage::damagedEntry(name, QStringLiteral("local header"));
        return entry;
    }
    // The declared size is only a promise: the bytes read are what is bounded.
    entry.bytes.reserve(qsizetype(info.uncompressed_size));
    std::array<char, 64 * 1024> block;
    int length = 0;
    while ((length = unzReadCurrentFile(m_archive.get(), block.data(), unsigned(block.size()))) > 0) {
        // With 100000 bytes recorded, a first block of 65536 leaves room for 34464 more; one byte
        // beyond ends the read.
        if (entry.bytes.size() + length > qsizetype(info.uncompressed_size)) {
            entry.refusal = SheetMessage::damagedEntry(name, QStringLiteral("longer than its recorded size"));
            break;
        }
        entry.bytes.append(block.data(), length);
    }
    // Needed after a failed read too, to free the entry's read state. minizip reports a CRC-32
    // mismatch here only for an entry read to its end, so the length is judged before this result.
    const int closed = unzCloseCurrentFile(m_archive.get());
    if (entry.refusal.isEmpty() && length < 0)
        entry.refusal = SheetMessage::damagedEntry(name, QStringLiteral("unzip error %1").arg(length));
    else if (entry.refusal.isEmpty() && entry.bytes.size() != qsizetype(info.uncompressed_size))
        entry.refusal = SheetMessage::damagedEntry(name, QStringLiteral("shorter than its recorded size"));
    else if (entry.refusal.isEmpty() && closed != UNZ_OK)
        entry.refusal = SheetMessage::damagedEntry(name, QStringLiteral("CRC-32 mismatch"));
    if (!entry.refusal.isEmpty())
        entry.bytes.clear();
    return entry;
}
