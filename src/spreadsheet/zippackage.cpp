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
        m_refusal = SheetMessage::tooManyParts;
}

ZipPackage::~ZipPackage() = default;

ZipPackage::Part ZipPackage::part(const QString& name) const
{
    Part part;
    if (!m_refusal.isEmpty() || unzLocateFile(m_archive.get(), name.toUtf8().constData(), 1) != UNZ_OK)
        return part;
    part.found = true;
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(m_archive.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        part.refusal = SheetMessage::damagedPart(name, QStringLiteral("central directory"));
        return part;
    }
    if ((info.flag & encryptedFlag) || (info.compression_method != stored && info.compression_method != Z_DEFLATED)) {
        part.refusal = SheetMessage::damagedPart(name, QStringLiteral("encrypted or unknown compression"));
        return part;
    }
    if (info.uncompressed_size > ZPOS64_T(m_limits.entryBytes)) {
        part.refusal = SheetMessage::partTooLarge(name, m_limits.entryBytes);
        return part;
    }
    if (unzOpenCurrentFile(m_archive.get()) != UNZ_OK) {
        part.refusal = SheetMessage::damagedPart(name, QStringLiteral("local header"));
        return part;
    }
    // The declared size is only a promise: the bytes read are what is bounded.
    part.bytes.reserve(qsizetype(info.uncompressed_size));
    std::array<char, 64 * 1024> block;
    int length = 0;
    while ((length = unzReadCurrentFile(m_archive.get(), block.data(), unsigned(block.size()))) > 0) {
        if (part.bytes.size() + length > qsizetype(info.uncompressed_size)) {
            part.refusal = SheetMessage::damagedPart(name, QStringLiteral("longer than its recorded size"));
            break;
        }
        part.bytes.append(block.data(), length);
    }
    const int closed = unzCloseCurrentFile(m_archive.get());
    if (part.refusal.isEmpty() && length < 0)
        part.refusal = SheetMessage::damagedPart(name, QStringLiteral("unzip error %1").arg(length));
    else if (part.refusal.isEmpty() && part.bytes.size() != qsizetype(info.uncompressed_size))
        part.refusal = SheetMessage::damagedPart(name, QStringLiteral("shorter than its recorded size"));
    else if (part.refusal.isEmpty() && closed != UNZ_OK)
        part.refusal = SheetMessage::damagedPart(name, QStringLiteral("CRC-32 mismatch"));
    if (!part.refusal.isEmpty())
        part.bytes.clear();
    return part;
}
