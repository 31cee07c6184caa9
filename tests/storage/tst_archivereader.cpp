/*
 * Runs archives through extractFirstEntry in four ways, whole or streamed and from a file or from
 * memory, and expects the same error from all four. Each data row describes entries for
 * foreignArchive, which can also write false sizes and checksums, and gives the reason expected
 * from either method. The target file holds old content before each extraction, which shows
 * whether a refusal leaves it untouched.
 */
#include "storage/archivereader.h"
#include "storage/schoolfiletestkit.h"

#include <QTest>

// QFETCH and addColumn need these types known to Qt's meta-type system; QList<ForeignEntry> then
// follows from its element type. The macro has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(SchoolFileError)
Q_DECLARE_METATYPE(ForeignEntry)

namespace {

const QByteArray kData = sampleBytes(300000, 7);
// Passed as the size limit for whole extraction. Even an empty entry is beyond it, as 0 > -1, so
// the streaming path is taken for every size.
constexpr qint64 kAlwaysStream = -1;

// The archive with a byte in the middle of its first entry's data flipped.
QByteArray withDataByteFlipped(QByteArray archive)
{
    const ArchiveLayout layout = parseArchive(archive);
    // A local header has 30 fixed bytes, followed by the name, the extra field and the data. For
    // the name "aaa" and no extra field the data begin at offset 33. The length of the data is the
    // compressed size, so the flipped byte lies within the packed stream.
    const qsizetype middle = 30 + layout.local.name.size() + layout.local.extra.size() + layout.data.size() / 2;
    archive[middle] = char(archive[middle] ^ 0x5A);
    return archive;
}

} // namespace

// A school's entry is inflated in one call; one beyond the limit streams through zlib. Both
// must accept and refuse the same entries, from a file and from memory.
class TestArchiveReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeAndStreamedAgree_data();
    void wholeAndStreamedAgree();
};

void TestArchiveReader::wholeAndStreamedAgree_data()
{
    QTest::addColumn<QList<ForeignEntry>>("entries");
    QTest::addColumn<bool>("flipDataByte");
    QTest::addColumn<SchoolFileError>("error");
    QTest::addColumn<QString>("wholeReason");
    QTest::addColumn<QString>("streamedReason");

    const QByteArray deflated = rawDeflate(kData);
    const QString crcMismatch = QStringLiteral("CRC-32 mismatch");
    QTest::newRow("deflated") << QList<ForeignEntry> {{"aaa", kData}} << false << SchoolFileError::None << QString()
                              << QString();
    QTest::newRow("stored") << QList<ForeignEntry> {{"aaa", kData, 0}} << false << SchoolFileError::None << QString()
                            << QString();
    QTest::newRow("empty entry") << QList<ForeignEntry> {{"aaa", QByteArray()}} << false << SchoolFileError::None
                                 << QString() << QString();
    // The reason holds only while the damaged stream still inflates to its full recorded size.
    // Another seed or size for kData may make the same flip end in a different reason.
    QTest::newRow("flipped byte") << QList<ForeignEntry> {{"aaa", kData}} << true << SchoolFileError::DamagedEntry
                                  << crcMismatch << crcMismatch;
    // Raw entries carry the CRC-32 of the bytes as written, not of what they inflate to.
    QTest::newRow("CRC-32 mismatch") << QList<ForeignEntry> {{"aaa", deflated, Z_DEFLATED, kData.size()}} << false
                                     << SchoolFileError::DamagedEntry << crcMismatch << crcMismatch;
    const QString shorter = QStringLiteral("entry shorter than its recorded size");
    // The CRC-32 of this raw entry is wrong as well, so the expected reason requires the size to
    // be checked first.
    QTest::newRow("shorter than recorded") << QList<ForeignEntry> {{"aaa", deflated, Z_DEFLATED, kData.size() + 1}}
                                           << false << SchoolFileError::DamagedEntry << shorter << shorter;
    // minizip stops reading at the recorded size, so only the CRC-32 tells the stream that the
    // entry goes on.
    QTest::newRow("longer than recorded")
        << QList<ForeignEntry> {{"aaa", deflated, Z_DEFLATED, kData.size() - 1}} << false
        << SchoolFileError::DamagedEntry << QStringLiteral("entry longer than its recorded size") << crcMismatch;
    const QString invalid = QStringLiteral("invalid deflate data");
    // In the first byte, 0xff, the lowest bit marks a final block and the next two give block type
    // 3, which deflate reserves. Inflating therefore fails at once, before size or CRC-32 matter.
    QTest::newRow("not deflate data") << QList<ForeignEntry> {{"aaa", QByteArray(4000, '\xff'), Z_DEFLATED, 100}}
                                      << false << SchoolFileError::DamagedEntry << invalid << invalid;
}

void TestArchiveReader::wholeAndStreamedAgree()
{
    QFETCH(QList<ForeignEntry>, entries);
    QFETCH(bool, flipDataByte);
    QFETCH(SchoolFileError, error);
    QFETCH(QString, wholeReason);
    QFETCH(QString, streamedReason);
    const WorkFolderFixture folder;
    QByteArray archive = foreignArchive(entries, dosStamp(2024, 5, 6, 7, 8, 10), 0, folder.path(QStringLiteral("z")));
    // The flip must come before the archive is written to disk, so that the file and the memory
    // variants read the same bytes.
    if (flipDataByte)
        archive = withDataByteFlipped(archive);
    const QString archivePath = folder.path(QStringLiteral("plain.zip"));
    QVERIFY(writeBytes(archivePath, archive));

    // The reason is a reference to a fetched local and the lambdas capture by reference, so
    // archive, archivePath and both reasons must stay alive and unchanged until the loop ends.
    struct Way
    {
        const char* name;
        const QString& reason;
        std::function<SchoolFileResult(const QString&)> extract;
    };
    const Way ways[] = {
        {"whole, from the file", wholeReason,
         [&](const QString& target) { return extractFirstEntry(archivePath, target, acceptAnyDatabase); }},
        {"whole, from memory", wholeReason,
         [&](const QString& target) { return extractFirstEntry(QByteArrayView(archive), target, acceptAnyDatabase); }},
        {"streamed, from the file", streamedReason,
         [&](const QString& target) {
             return extractFirstEntry(archivePath, target, acceptAnyDatabase, kAlwaysStream);
         }},
        {"streamed, from memory", streamedReason,
         [&](const QString& target) {
             return extractFirstEntry(QByteArrayView(archive), target, acceptAnyDatabase, kAlwaysStream);
         }},
    };
    for (const Way& way : ways) {
        const QString target = folder.path(QStringLiteral("extracted.mdb"));
        // Written anew in each round, because a successful extraction in the round before has
        // replaced it.
        QVERIFY(writeBytes(target, "the database before"));
        const SchoolFileResult result = way.extract(target);
        QVERIFY2(result.error == error, qPrintable(QStringLiteral("%1: %2").arg(way.name, result.detail)));
        QVERIFY2(result.detail == way.reason, qPrintable(QStringLiteral("%1: %2").arg(way.name, result.detail)));
        QVERIFY2(readBytes(target) == (result.ok() ? entries.first().data : QByteArray("the database before")),
                 way.name);
        // No temporary file may remain after success or failure. The list also proves that the
        // target exists, which readBytes cannot do for the empty entry, since it returns empty
        // bytes for a missing file too.
        QCOMPARE(folderEntries(folder.root()),
                 (QStringList {QStringLiteral("extracted.mdb"), QStringLiteral("plain.zip"), QStringLiteral("work")}));
    }
}

// The test needs no GUI, so this main creates only a QCoreApplication.
QTEST_GUILESS_MAIN(TestArchiveReader)
#include "tst_archivereader.moc"
