#include "storage/archivewriter.h"
#include "storage/schoolfile.h"
#include "storage/schoolfiletestkit.h"
#include "storage/workfolder.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

Q_DECLARE_METATYPE(SchoolFileError)

namespace {

QByteArray smallDatabase()
{
    return readBytes(QStringLiteral(PELORIN_TEST_DATA_DIR "/small_school.db"));
}

QByteArray timestampField(std::initializer_list<quint32> times)
{
    QByteArray field;
    field.append("\x55\x54", 2);
    const quint16 size = quint16(1 + 4 * times.size());
    field.append(char(size & 0xFF)).append(char(size >> 8)).append(char(0x07));
    for (const quint32 time : times) {
        for (int i = 0; i < 4; ++i)
            field.append(char((time >> (8 * i)) & 0xFF));
    }
    return field;
}

quint32 unixSeconds(const QDateTime& time)
{
    return quint32(time.toSecsSinceEpoch());
}

void setFileTimes(const QString& path, const QDateTime& modified, const QDateTime& accessed)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(accessed, QFileDevice::FileAccessTime));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// The archive's headers and end record, with the fields that follow from the deflated data's
// length blanked: the compressed size and the central directory's offset.
QByteArray headersWithoutDataLength(const QByteArray& archive)
{
    const ArchiveLayout layout = parseArchive(archive);
    const QByteArray blank(4, '\0');
    QByteArray local = archive.left(30 + layout.local.name.size() + layout.local.extra.size());
    QByteArray central = archive.mid(layout.centralStart, layout.endStart - layout.centralStart);
    QByteArray end = archive.mid(layout.endStart);
    return local.replace(18, 4, blank) + central.replace(20, 4, blank) + end.replace(16, 4, blank);
}

QByteArray runUnzip(const QStringList& arguments, int& exitCode)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), arguments);
    if (!unzip.waitForStarted() || !unzip.waitForFinished()) {
        exitCode = -1;
        return unzip.errorString().toUtf8();
    }
    exitCode = unzip.exitStatus() == QProcess::NormalExit ? unzip.exitCode() : -1;
    return unzip.readAllStandardOutput();
}

} // namespace

class TestSchoolFileSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripIsByteIdentical_data();
    void roundTripIsByteIdentical();
    void archiveCarriesEveryField_data();
    void archiveCarriesEveryField();
    void wholeAndStreamedArchivesAgree_data();
    void wholeAndStreamedArchivesAgree();
    void unzipReadsTheSchoolFile_data();
    void unzipReadsTheSchoolFile();
    void savingOverSchoolFileReplacesItWhole();
    void failedSaveKeepsEverything_data();
    void failedSaveKeepsEverything();
};

void TestSchoolFileSave::roundTripIsByteIdentical_data()
{
    QTest::addColumn<QByteArray>("database");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("small database") << smallDatabase();
    QTest::newRow("several megabytes") << sampleBytes(6 * 1024 * 1024 + 12345, 7);
}

void TestSchoolFileSave::roundTripIsByteIdentical()
{
    QFETCH(QByteArray, database);
    const WorkFolderFixture folder;
    QVERIFY(writeBytes(workingDatabasePath(), database));
    const QString schoolFile = folder.path(QStringLiteral("school.dprc"));

    const SchoolFileResult saved = SaveSchoolFile(schoolFile);
    QVERIFY2(saved.ok(), qPrintable(saved.detail));
    QCOMPARE(folderEntries(g_szWorkDir), QStringList());
    QCOMPARE(folderEntries(folder.root()), QStringList({QStringLiteral("school.dprc"), QStringLiteral("work")}));

    const QByteArray stored = readBytes(schoolFile);
    QCOMPARE(stored.left(4), toSchoolFileBytes(QByteArray("PK\x03\x04", 4)));
    const ArchiveLayout layout = parseArchive(toArchiveBytes(stored));
    QVERIFY(!layout.overrun);
    QCOMPARE(layout.endSignature, 0x06054b50u);
    QCOMPARE(layout.endFinish, stored.size());
    QCOMPARE(rawInflate(layout.data, database.size()), database);

    const SchoolFileResult opened = OpenSchoolFile(schoolFile, acceptAnyDatabase);
    QVERIFY2(opened.ok(), qPrintable(opened.detail));
    QCOMPARE(folderEntries(g_szWorkDir), workFolderAfterOpening(database));
    QCOMPARE(readBytes(workingDatabasePath()), database);
    QCOMPARE(workingDatabaseOrigin(), schoolFile);

    // Saved again, the working database goes, and with it the record of where it came from.
    QVERIFY(SaveSchoolFile(schoolFile).ok());
    QCOMPARE(folderEntries(g_szWorkDir), QStringList());
}

void TestSchoolFileSave::archiveCarriesEveryField_data()
{
    QTest::addColumn<QByteArray>("database");
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<QDateTime>("accessed");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<quint32>("dosDateTime");
    QTest::addColumn<quint32>("unixModified");
    QTest::addColumn<quint32>("unixAccessed");
    QTest::addColumn<quint16>("internalAttributes");
    QTest::addColumn<quint32>("externalAttributes");

    const QDateTime accessed = utcTime(2024, 2, 3, 4, 5, 6);
    const QDateTime modified = utcTime(2023, 5, 17, 13, 45, 27);
    QTest::newRow("writable database") << smallDatabase() << modified << accessed << false
                                       << dosStamp(2023, 5, 17, 13, 45, 26) << unixSeconds(modified)
                                       << unixSeconds(accessed) << quint16(0) << 0x81800020u;
    QTest::newRow("read-only database") << smallDatabase() << modified << accessed << true
                                        << dosStamp(2023, 5, 17, 13, 45, 26) << unixSeconds(modified)
                                        << unixSeconds(accessed) << quint16(0) << 0x81000021u;
    QTest::newRow("text judged as text") << QByteArray("Armenian school\nclass 5\n").repeated(500) << modified
                                         << accessed << false << dosStamp(2023, 5, 17, 13, 45, 26)
                                         << unixSeconds(modified) << unixSeconds(accessed) << quint16(1) << 0x81800020u;
    QTest::newRow("Armenian text judged as text")
        << QStringLiteral("Դպրոց\nդասարան 5\n").toUtf8().repeated(500) << modified << accessed << false
        << dosStamp(2023, 5, 17, 13, 45, 26) << unixSeconds(modified) << unixSeconds(accessed) << quint16(1)
        << 0x81800020u;
    QTest::newRow("text with a control byte")
        << QByteArray("Armenian school\nclass 5\n").repeated(500).append('\x01') << modified << accessed << false
        << dosStamp(2023, 5, 17, 13, 45, 26) << unixSeconds(modified) << unixSeconds(accessed) << quint16(0)
        << 0x81800020u;
    QTest::newRow("before 1970") << smallDatabase() << utcTime(1965, 3, 1, 10, 0, 0) << utcTime(1969, 12, 31, 23, 0, 0)
                                 << false << dosStamp(1980, 1, 1, 0, 0, 0) << 0u << 0u << quint16(0) << 0x81800020u;
    QTest::newRow("between 1970 and 1980")
        << smallDatabase() << utcTime(1975, 6, 7, 8, 9, 10) << accessed << false << dosStamp(1980, 1, 1, 0, 0, 0)
        << unixSeconds(utcTime(1975, 6, 7, 8, 9, 10)) << unixSeconds(accessed) << quint16(0) << 0x81800020u;
    QTest::newRow("after 2037") << smallDatabase() << utcTime(2040, 6, 1, 12, 0, 1) << utcTime(2038, 1, 1, 0, 0, 0)
                                << false << dosStamp(2040, 6, 1, 12, 0, 0) << 2145916799u << 2145916799u << quint16(0)
                                << 0x81800020u;
}

void TestSchoolFileSave::archiveCarriesEveryField()
{
    QFETCH(QByteArray, database);
    QFETCH(QDateTime, modified);
    QFETCH(QDateTime, accessed);
    QFETCH(bool, readOnly);
    QFETCH(quint32, dosDateTime);
    QFETCH(quint32, unixModified);
    QFETCH(quint32, unixAccessed);
    QFETCH(quint16, internalAttributes);
    QFETCH(quint32, externalAttributes);

    const WorkFolderFixture folder;
    const QString databasePath = workingDatabasePath();
    QVERIFY(writeBytes(databasePath, database));
    setFileTimes(databasePath, modified, accessed);
    if (readOnly)
        QVERIFY(QFile::setPermissions(databasePath, QFileDevice::ReadOwner));
    const QFileInfo before(databasePath);
    const QDateTime created = before.birthTime().isValid() ? before.birthTime() : before.metadataChangeTime();

    const QString schoolFile = folder.path(QStringLiteral("school.dprc"));
    QVERIFY(SaveSchoolFile(schoolFile).ok());
    const QByteArray archive = toArchiveBytes(readBytes(schoolFile));
    const ArchiveLayout layout = parseArchive(archive);
    QVERIFY(!layout.overrun);

    const quint32 crc = quint32(crcOf(database));
    for (const ArchiveLayout::Header* header : {&layout.local, &layout.central}) {
        QCOMPARE(header->versionNeeded, quint16(20));
        QCOMPARE(header->flag, quint16(0x0002));
        QCOMPARE(header->method, quint16(8));
        QCOMPARE(header->dosDateTime, dosDateTime);
        QCOMPARE(header->crc, crc);
        QCOMPARE(header->compressedSize, quint32(layout.data.size()));
        QCOMPARE(header->uncompressedSize, quint32(database.size()));
        QCOMPARE(header->name, QByteArray("aaa"));
    }
    QCOMPARE(layout.local.signature, 0x04034b50u);
    QCOMPARE(layout.local.extra, timestampField({unixModified, unixAccessed, unixSeconds(created)}));
    QCOMPARE(rawInflate(layout.data, database.size()), database);

    QCOMPARE(layout.central.signature, 0x02014b50u);
    QCOMPARE(layout.central.versionMadeBy, quint16(0x0B17));
    QCOMPARE(layout.central.extra, timestampField({unixModified}));
    QCOMPARE(layout.central.comment, QByteArray());
    QCOMPARE(layout.central.diskStart, quint16(0));
    QCOMPARE(layout.central.internalAttributes, internalAttributes);
    QCOMPARE(layout.central.externalAttributes, externalAttributes);
    QCOMPARE(layout.central.localHeaderOffset, 0u);

    QCOMPARE(layout.endSignature, 0x06054b50u);
    QCOMPARE(layout.disk, quint16(0));
    QCOMPARE(layout.centralDisk, quint16(0));
    QCOMPARE(layout.entriesOnDisk, quint16(1));
    QCOMPARE(layout.entries, quint16(1));
    QCOMPARE(layout.centralOffset, quint32(layout.centralStart));
    QCOMPARE(layout.centralSize, quint32(layout.endStart - layout.centralStart));
    QCOMPARE(layout.archiveCommentLength, quint16(0));
    QCOMPARE(layout.endFinish, archive.size());
}

void TestSchoolFileSave::wholeAndStreamedArchivesAgree_data()
{
    QTest::addColumn<QByteArray>("database");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("small database") << smallDatabase();
    QTest::newRow("text") << QByteArray("Armenian school\nclass 5\n").repeated(500);
}

// Databases beyond the size held in memory are streamed; both ways write the same headers.
void TestSchoolFileSave::wholeAndStreamedArchivesAgree()
{
    QFETCH(QByteArray, database);
    const WorkFolderFixture folder;
    QVERIFY(writeBytes(workingDatabasePath(), database));
    const QDateTime modified = utcTime(2023, 5, 17, 13, 45, 27);
    const QDateTime accessed = utcTime(2024, 2, 3, 4, 5, 6);
    const QString whole = folder.path(QStringLiteral("whole.zip"));
    const QString streamed = folder.path(QStringLiteral("streamed.zip"));

    setFileTimes(workingDatabasePath(), modified, accessed);
    QVERIFY(writePlainArchive(workingDatabasePath(), whole).ok());
    setFileTimes(workingDatabasePath(), modified, accessed);
    QVERIFY(writePlainArchive(workingDatabasePath(), streamed, -1).ok());

    const QByteArray wholeArchive = readBytes(whole);
    const QByteArray streamedArchive = readBytes(streamed);
    QCOMPARE(headersWithoutDataLength(wholeArchive), headersWithoutDataLength(streamedArchive));
    for (const QByteArray& archive : {wholeArchive, streamedArchive}) {
        const ArchiveLayout layout = parseArchive(archive);
        QVERIFY(!layout.overrun);
        QCOMPARE(layout.endFinish, archive.size());
        QCOMPARE(rawInflate(layout.data, database.size()), database);
    }
}

void TestSchoolFileSave::unzipReadsTheSchoolFile_data()
{
    QTest::addColumn<QByteArray>("database");
    QTest::newRow("small database") << smallDatabase();
    QTest::newRow("several megabytes") << sampleBytes(6 * 1024 * 1024 + 12345, 7);
}

void TestSchoolFileSave::unzipReadsTheSchoolFile()
{
    QFETCH(QByteArray, database);
    const WorkFolderFixture folder;
    QVERIFY(writeBytes(workingDatabasePath(), database));
    const QString schoolFile = folder.path(QStringLiteral("school.dprc"));
    QVERIFY(SaveSchoolFile(schoolFile).ok());
    const QString plain = folder.path(QStringLiteral("plain.zip"));
    QVERIFY(writeBytes(plain, toArchiveBytes(readBytes(schoolFile))));

    int exitCode = 0;
    const QByteArray tested = runUnzip({QStringLiteral("-t"), plain}, exitCode);
    QVERIFY2(exitCode == 0, tested.constData());
    QVERIFY2(tested.contains("testing: aaa") && tested.contains("No errors detected"), tested.constData());
    const QByteArray extracted = runUnzip({QStringLiteral("-p"), plain, QStringLiteral("aaa")}, exitCode);
    QCOMPARE(exitCode, 0);
    QCOMPARE(extracted, database);
}

void TestSchoolFileSave::savingOverSchoolFileReplacesItWhole()
{
    const WorkFolderFixture folder;
    const QString schoolFile = folder.path(QStringLiteral("school.dprc"));
    QVERIFY(writeBytes(schoolFile, sampleBytes(3 * 1024 * 1024, 11)));
    const QByteArray database = smallDatabase();
    QVERIFY(writeBytes(workingDatabasePath(), database));

    QVERIFY(SaveSchoolFile(schoolFile).ok());
    const QByteArray stored = readBytes(schoolFile);
    QCOMPARE(parseArchive(toArchiveBytes(stored)).endFinish, stored.size());
    QCOMPARE(folderEntries(folder.root()), QStringList({QStringLiteral("school.dprc"), QStringLiteral("work")}));

    QVERIFY(OpenSchoolFile(schoolFile, acceptAnyDatabase).ok());
    QCOMPARE(readBytes(workingDatabasePath()), database);
}

void TestSchoolFileSave::failedSaveKeepsEverything_data()
{
    QTest::addColumn<bool>("databasePresent");
    QTest::addColumn<bool>("archiveBlocked");
    QTest::addColumn<QString>("target");
    QTest::addColumn<SchoolFileError>("error");

    const QString oldSchoolFile = QStringLiteral("old.dprc");
    QTest::newRow("target folder missing")
        << true << false << QStringLiteral("missing/school.dprc") << SchoolFileError::TargetUnwritable;
    QTest::newRow("target below a regular file")
        << true << false << QStringLiteral("old.dprc/school.dprc") << SchoolFileError::TargetUnwritable;
    QTest::newRow("target is a folder") << true << false << QStringLiteral("work") << SchoolFileError::TargetUnwritable;
    QTest::newRow("working database missing") << false << false << oldSchoolFile << SchoolFileError::DatabaseUnreadable;
    QTest::newRow("temporary archive blocked")
        << true << true << oldSchoolFile << SchoolFileError::WorkFolderUnwritable;
}

void TestSchoolFileSave::failedSaveKeepsEverything()
{
    QFETCH(bool, databasePresent);
    QFETCH(bool, archiveBlocked);
    QFETCH(QString, target);
    QFETCH(SchoolFileError, error);

    const WorkFolderFixture folder;
    const QByteArray oldSchoolFile = sampleBytes(40000, 3);
    QVERIFY(writeBytes(folder.path(QStringLiteral("old.dprc")), oldSchoolFile));
    const QByteArray database = smallDatabase();
    if (databasePresent)
        QVERIFY(writeBytes(workingDatabasePath(), database));
    if (archiveBlocked)
        QVERIFY(QDir(g_szWorkDir).mkdir(QStringLiteral("tmp.tmp")));
    const QStringList workBefore = folderEntries(g_szWorkDir);
    const QStringList rootBefore = folderEntries(folder.root());

    const SchoolFileResult saved = SaveSchoolFile(folder.path(target));
    QCOMPARE(saved.error, error);
    QVERIFY(!saved.detail.isEmpty());
    QCOMPARE(folderEntries(g_szWorkDir), workBefore);
    QCOMPARE(folderEntries(folder.root()), rootBefore);
    QCOMPARE(QFileInfo::exists(workingDatabasePath()), databasePresent);
    if (databasePresent)
        QCOMPARE(readBytes(workingDatabasePath()), database);
    QCOMPARE(readBytes(folder.path(QStringLiteral("old.dprc"))), oldSchoolFile);
}

QTEST_GUILESS_MAIN(TestSchoolFileSave)
#include "tst_schoolfilesave.moc"
