// Feeds arbitrary bytes to the open path as the contents of a school file: the archive is read
// from memory, its first entry extracted and checked as a school's database.

#include "db/schoolschema.h"
#include "storage/archivereader.h"
#include "storage/byteshift.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTemporaryDir folder;
    static const QString database = folder.filePath(QStringLiteral("temp.mdb"));

    QByteArray archive(reinterpret_cast<const char*>(data), qsizetype(size));
    for (char& byte : archive)
        byte = char(quint8(byte) - kSchoolFileByteShift);
    const SchoolFileResult result = extractFirstEntry(QByteArrayView(archive), database, checkSchoolSchema);

    // Whatever the input, nothing but the working database may stay behind, and only on success.
    const QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QStringList expected = result.ok() ? QStringList {QStringLiteral("temp.mdb")} : QStringList {};
    if (left != expected) {
        std::fprintf(stderr, "left in the working folder: %s\n", qPrintable(left.join(u' ')));
        std::abort();
    }
    QFile::remove(database);
    return 0;
}
