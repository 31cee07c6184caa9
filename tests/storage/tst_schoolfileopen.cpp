#include "storage/schoolfile.h"
#include "storage/schoolfiletestkit.h"
#include "storage/workfolder.h"

#include <QFileInfo>
#include <QTest>

Q_DECLARE_METATYPE(SchoolFileError)
Q_DECLARE_METATYPE(ForeignEntry)

namespace {

const QByteArray kFirstData = sampleBytes(100000, 21);
const QByteArray kSecondData = sampleBytes(50000, 22);
const quint32 kForeignStamp = dosStamp(2022, 9, 14, 8, 30, 42);

// The bytes of a school file that the program saved from the working database as it is.
QByteArray savedSchoolFile(const WorkFolderFixture& folder)
{
    const QString path = folder.path(QStringLiteral("saved.dprc"));
    if (!SaveSchoolFile(path).ok())
        return {};
    const QByteArray bytes = readBytes(path);
    QFile::remove(path);
    return bytes;
}

QByteArray foreignSchoolFile(const WorkFolderFixture& folder, const QList<ForeignEntry>& entries, quint32 external)
{
    return toSchoolFileBytes(foreignArchive(entries, kForeignStamp, external, folder.path(QStringLiteral("z.zip"))));
}

// A byte in the middle of the first entry's data, flipped.
QByteArray withDataByteFlipped(const QByteArray& schoolFile)
{
    QByteArray archive = toArchiveBytes(schoolFile);
    const ArchiveLayout layout = parseArchive(archive);
    const qsizetype dataStart = 30 + layout.local.name.size() + layout.local.extra.size();
    archive[dataStart + layout.data.size() / 2] = char(archive[dataStart + layout.data.size() / 2] ^ 0x5A);
    return toSchoolFileBytes(archive);
}

} // namespace

class TestSchoolFileOpen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensArchivesOfOtherWriters_data();
    void opensArchivesOfOtherWriters();
    void extractedDatabaseGetsStoredTimeAndIsWritable_data();
    void extractedDatabaseGetsStoredTimeAndIsWritable();
    void originIsRecordedAsAbsolutePath();
    void refusesWhatIsNoSchoolFile_data();
    void refusesWhatIsNoSchoolFile();
};

void TestSchoolFileOpen::opensArchivesOfOtherWriters_data()
{
    QTest::addColumn<QList<ForeignEntry>>("entries");
    QTest::addColumn<QByteArray>("trailing");

    const ForeignEntry deflated {"school/data.mdb", kFirstData};
    const ForeignEntry stored {"x", kFirstData, 0};
    const ForeignEntry second {"aaa", kSecondData};
    QTest::newRow("other entry name") << QList<ForeignEntry> {deflated} << QByteArray();
    QTest::newRow("stored entry") << QList<ForeignEntry> {stored} << QByteArray();
    QTest::newRow("further entries ignored") << QList<ForeignEntry> {deflated, second, stored} << QByteArray();
    QTest::newRow("trailing bytes") << QList<ForeignEntry> {deflated} << sampleBytes(60000, 5);
    QTest::newRow("trailing bytes after stored entry") << QList<ForeignEntry> {stored} << QByteArray(200, 'x');
}

void TestSchoolFileOpen::opensArchivesOfOtherWriters()
{
    QFETCH(QList<ForeignEntry>, entries);
    QFETCH(QByteArray, trailing);
    const WorkFolderFixture folder;
    QVERIFY(writeBytes(workingDatabasePath(), "previous database"));
    const QString schoolFile = folder.path(QStringLiteral("foreign.dprc"));
    QVERIFY(writeBytes(schoolFile, foreignSchoolFile(folder, entries, 0) + toSchoolFileBytes(trailing)));

    const SchoolFileResult opened = OpenSchoolFile(schoolFile, acceptAnyDatabase);
    QVERIFY2(opened.ok(), qPrintable(opened.detail));
    QCOMPARE(readBytes(workingDatabasePath()), entries.first().data);
    QCOMPARE(folderEntries(g_szWorkDir), workFolderAfterOpening(entries.first().data));
    QCOMPARE(workingDatabaseOrigin(), schoolFile);
}

void TestSchoolFileOpen::extractedDatabaseGetsStoredTimeAndIsWritable_data()
{
    QTest::addColumn<bool>("ownSave");
    QTest::addColumn<bool>("markedReadOnly"); // the entry, by the program's own save or another writer
    QTest::addColumn<quint32>("foreignAttributes");
    QTest::addColumn<QDateTime>("modified");

    const QDateTime oddSecond = utcTime(2021, 11, 30, 22, 10, 47);
    const QDateTime foreignTime = utcTime(2022, 9, 14, 8, 30, 42);
    QTest::newRow("own, writable: exact time") << true << false << 0u << oddSecond;
    QTest::newRow("own, read-only") << true << true << 0u << oddSecond;
    QTest::newRow("foreign MS-DOS attributes: DOS time") << false << false << 0x20u << foreignTime;
    QTest::newRow("foreign MS-DOS read-only") << false << true << 0x21u << foreignTime;
    QTest::newRow("foreign Unix mode 0644") << false << false << (0100644u << 16) << foreignTime;
    QTest::newRow("foreign Unix mode 0444") << false << true << (0100444u << 16) << foreignTime;
    QTest::newRow("foreign Unix mode 0400") << false << true << (0100400u << 16) << foreignTime;
}

void TestSchoolFileOpen::extractedDatabaseGetsStoredTimeAndIsWritable()
{
    QFETCH(bool, ownSave);
    QFETCH(bool, markedReadOnly);
    QFETCH(quint32, foreignAttributes);
    QFETCH(QDateTime, modified);
    const WorkFolderFixture folder;

    QByteArray schoolFile;
    if (ownSave) {
        const QString databasePath = workingDatabasePath();
        QVERIFY(writeBytes(databasePath, kFirstData));
        QFile database(databasePath);
        QVERIFY(database.open(QIODevice::ReadWrite));
        QVERIFY(database.setFileTime(modified, QFileDevice::FileModificationTime));
        database.close();
        if (markedReadOnly)
            QVERIFY(QFile::setPermissions(databasePath, QFileDevice::ReadOwner));
        schoolFile = savedSchoolFile(folder);
        QVERIFY(!schoolFile.isEmpty());
    } else {
        schoolFile = foreignSchoolFile(folder, {{"data", kFirstData}}, foreignAttributes);
    }
    // A read-only working database of an earlier open is replaced all the same.
    QVERIFY(writeBytes(workingDatabasePath(), "previous database"));
    QVERIFY(QFile::setPermissions(workingDatabasePath(), QFileDevice::ReadOwner));
    const QString path = folder.path(QStringLiteral("school.dprc"));
    QVERIFY(writeBytes(path, schoolFile));

    const SchoolFileResult opened = OpenSchoolFile(path, acceptAnyDatabase);
    QVERIFY2(opened.ok(), qPrintable(opened.detail));
    const QFileInfo extracted(workingDatabasePath());
    QCOMPARE(extracted.lastModified().toUTC(), modified);
    // The working database is always writable, whatever mark the entry carries, and it is saved
    // again as an ordinary file: a read-only mark never makes a school uneditable for good.
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QCOMPARE(extracted.permissions() & owner, owner);
    QCOMPARE(readBytes(workingDatabasePath()), kFirstData);
    const ArchiveLayout saved = parseArchive(toArchiveBytes(savedSchoolFile(folder)));
    QCOMPARE(saved.central.externalAttributes, 0x81800020u);
}

// A school file named relative to the folder the program ran in is found again from any other.
void TestSchoolFileOpen::originIsRecordedAsAbsolutePath()
{
    const WorkFolderFixture folder;
    QVERIFY(
        writeBytes(folder.path(QStringLiteral("school.dprc")), foreignSchoolFile(folder, {{"data", kFirstData}}, 0)));
    const QString previousCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.root()));
    const SchoolFileResult opened = OpenSchoolFile(QStringLiteral("school.dprc"), acceptAnyDatabase);
    QDir::setCurrent(previousCurrent);

    QVERIFY2(opened.ok(), qPrintable(opened.detail));
    QCOMPARE(workingDatabaseOrigin(), folder.path(QStringLiteral("school.dprc")));
}

void TestSchoolFileOpen::refusesWhatIsNoSchoolFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("databasePresent");
    QTest::addColumn<SchoolFileError>("error");

    QTest::newRow("truncated") << "truncated" << true << SchoolFileError::NotASchoolFile;
    QTest::newRow("truncated, no working database") << "truncated" << false << SchoolFileError::NotASchoolFile;
    QTest::newRow("flipped byte in deflated data") << "flipped deflated" << true << SchoolFileError::DamagedEntry;
    QTest::newRow("flipped byte in stored data") << "flipped stored" << true << SchoolFileError::DamagedEntry;
    QTest::newRow("deflated entry shorter than recorded") << "short deflated" << true << SchoolFileError::DamagedEntry;
    QTest::newRow("stored entry shorter than recorded") << "short stored" << false << SchoolFileError::DamagedEntry;
    QTest::newRow("empty file") << "empty" << true << SchoolFileError::NotASchoolFile;
    QTest::newRow("not an archive") << "text" << true << SchoolFileError::NotASchoolFile;
    QTest::newRow("archive without shift") << "unshifted" << true << SchoolFileError::NotASchoolFile;
    QTest::newRow("archive without entry") << "no entry" << true << SchoolFileError::NotASchoolFile;
    QTest::newRow("missing file") << "missing" << true << SchoolFileError::SourceUnreadable;
    QTest::newRow("temporary archive blocked") << "blocked" << true << SchoolFileError::WorkFolderUnwritable;
}

void TestSchoolFileOpen::refusesWhatIsNoSchoolFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, databasePresent);
    QFETCH(SchoolFileError, error);
    const WorkFolderFixture folder;

    QVERIFY(writeBytes(workingDatabasePath(), kFirstData));
    const QByteArray saved = savedSchoolFile(folder);
    QVERIFY(!saved.isEmpty());
    const QByteArray tenBytes = rawDeflate("0123456789");
    const QHash<QString, QByteArray> schoolFiles {
        {QStringLiteral("truncated"), saved.left(saved.size() / 2)},
        {QStringLiteral("flipped deflated"), withDataByteFlipped(saved)},
        {QStringLiteral("flipped stored"), withDataByteFlipped(foreignSchoolFile(folder, {{"x", kFirstData, 0}}, 0))},
        {QStringLiteral("short deflated"), foreignSchoolFile(folder, {{"x", tenBytes, Z_DEFLATED, 20}}, 0)},
        {QStringLiteral("short stored"), foreignSchoolFile(folder, {{"x", "0123456789", 0, 20}}, 0)},
        {QStringLiteral("empty"), QByteArray()},
        {QStringLiteral("text"), QByteArray("Just a letter, not a school file.\n").repeated(40)},
        {QStringLiteral("unshifted"), toArchiveBytes(saved)},
        {QStringLiteral("no entry"), foreignSchoolFile(folder, {}, 0)},
        {QStringLiteral("blocked"), saved},
    };
    const QString path = folder.path(QStringLiteral("school.dprc"));
    if (kind != QLatin1String("missing"))
        QVERIFY(writeBytes(path, schoolFiles.value(kind)));
    const QByteArray database = "the working database as it was";
    const QString previousOrigin = folder.path(QStringLiteral("previous.dprc"));
    if (databasePresent) {
        QVERIFY(writeBytes(workingDatabasePath(), database));
        recordWorkingDatabaseOrigin(previousOrigin);
    }
    if (kind == QLatin1String("blocked"))
        QVERIFY(QDir(g_szWorkDir).mkdir(QStringLiteral("tmp.tmp")));
    const QStringList workBefore = folderEntries(g_szWorkDir);
    const QStringList rootBefore = folderEntries(folder.root());

    const SchoolFileResult opened = OpenSchoolFile(path, acceptAnyDatabase);
    QCOMPARE(opened.error, error);
    QVERIFY(!opened.detail.isEmpty());
    QCOMPARE(folderEntries(g_szWorkDir), workBefore);
    QCOMPARE(folderEntries(folder.root()), rootBefore);
    QCOMPARE(QFileInfo::exists(workingDatabasePath()), databasePresent);
    if (databasePresent) {
        QCOMPARE(readBytes(workingDatabasePath()), database);
        QCOMPARE(workingDatabaseOrigin(), previousOrigin);
    }
}

QTEST_GUILESS_MAIN(TestSchoolFileOpen)
#include "tst_schoolfileopen.moc"
