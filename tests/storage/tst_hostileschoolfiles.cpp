/*
 * Runs a table of crafted school files through the program's opening code and checks both the
 * verdict and what is left on disk. The first test opens each file while another school is open,
 * then compares the working folder, the working database, the open school's file and the source
 * with their earlier state. The second test feeds the same rows to the two forms of
 * extractFirstEntry, one reading a file and one reading memory, and expects the same outcome from
 * both. Both tests compare the reason as a whole string, so rewording a message means changing its
 * row here.
 */
#include "db/schoolschema.h"
#include "storage/archivereader.h"
#include "storage/schoolfile.h"
#include "storage/schoolfiletestkit.h"
#include "storage/workfolder.h"

#include <QFileInfo>
#include <QTest>

// Registers the enum with Qt's meta-type system, which the test table's columns and QFETCH use.
Q_DECLARE_METATYPE(SchoolFileError)

namespace {

QString crafted(const QString& name)
{
    // A name may climb out of this folder: "../zeros-16mib.dprc" leads to the file directly in the
    // test data folder.
    return QStringLiteral(PELORIN_TEST_DATA_DIR "/schoolfiles/") + name;
}

// The database inside a crafted school file, as its one entry holds it.
QByteArray entryData(const QString& schoolFile)
{
    // Unwraps and inflates the entry without going through OpenSchoolFile, which gives the test a
    // second result to hold against the opened database. Meant for files that are accepted, whose
    // central directory states the true size.
    const ArchiveLayout layout = parseArchive(toArchiveBytes(readBytes(schoolFile)));
    return rawInflate(layout.data, qsizetype(layout.central.uncompressedSize));
}

} // namespace

// School files from anywhere: each is refused with its reason, or opened, and a refused one
// leaves the working database, the folder and the file itself as they were.
class TestHostileSchoolFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedOrOpenedSafely_data();
    void refusedOrOpenedSafely();
    // Qt Test finds a test's rows by its name plus "_data", so this forwarding runs the same table
    // through the second test.
    void readingFromMemoryAgrees_data() { refusedOrOpenedSafely_data(); }
    void readingFromMemoryAgrees();
};

void TestHostileSchoolFiles::refusedOrOpenedSafely_data()
{
    // String literals streamed into a row arrive as QString, which is why the columns are declared
    // with that type. An accepted file has an empty reason.
    QTest::addColumn<QString>("file");
    QTest::addColumn<SchoolFileError>("error");
    QTest::addColumn<QString>("reason");

    QTest::newRow("valid school") << "valid.dprc" << SchoolFileError::None << QString();
    QTest::newRow("valid school saved by the program")
        << "saved-by-the-program.dprc" << SchoolFileError::None << QString();
    // The stored selection is data, not structure, so a value that points at nothing does not make
    // the file unacceptable.
    QTest::newRow("stored choice selects nothing")
        << "selection-out-of-range.dprc" << SchoolFileError::None << QString();
    QTest::newRow("endless view in place of Sel")
        << "view-instead-of-sel.dprc" << SchoolFileError::NotASchoolFile << "\"Sel\" is a view, not a table";
    QTest::newRow("trigger that empties the school")
        << "trigger-empties-school.dprc" << SchoolFileError::NotASchoolFile << "unexpected trigger \"Sel_changed\"";
    QTest::newRow("table of its own") << "extra-table.dprc" << SchoolFileError::NotASchoolFile
                                      << "unexpected table \"Notes\"";
    QTest::newRow("table missing") << "missing-table.dprc" << SchoolFileError::NotASchoolFile
                                   << "the table \"Semester\" is missing";
    // Column names are compared by position: a table with a known column in another's place is
    // refused, and the message says which name was found and which was expected there.
    QTest::newRow("director's columns moved") << "columns-swapped.dprc" << SchoolFileError::NotASchoolFile
                                              << "table \"Schools\": column 4 is \"Email\", expected \"DirLastName\"";
    QTest::newRow("generated column") << "generated-column.dprc" << SchoolFileError::NotASchoolFile
                                      << "table \"Classes\": unexpected column \"Shadow\"";
    QTest::newRow("entry is no database") << "not-a-database.dprc" << SchoolFileError::NotASchoolFile
                                          << "not a readable database (file is not a database)";
    // This entry unpacks to 16777216 bytes and is refused only as a database, so its reason is the
    // same as for the small file above.
    QTest::newRow("16 MiB of zeros") << "../zeros-16mib.dprc" << SchoolFileError::NotASchoolFile
                                     << "not a readable database (file is not a database)";
    // 5 GiB does not fit the 32-bit size field, which then holds 4294967295, the ZIP64 marker. The
    // message shows that marker and not the real size, and the limit is one below it.
    QTest::newRow("ZIP64 entry of 5 GiB")
        << "zip64-5gib.dprc" << SchoolFileError::NotASchoolFile
        << "the entry declares more than a school file can hold (4294967295 bytes, at most 4294967294)";
}

void TestHostileSchoolFiles::refusedOrOpenedSafely()
{
    QFETCH(QString, file);
    QFETCH(SchoolFileError, error);
    QFETCH(QString, reason);
    const WorkFolderFixture folder;
    // The school that is open: its working database and its school file.
    const QByteArray working = readBytes(QStringLiteral(PELORIN_TEST_DATA_DIR "/small_school.db"));
    // An empty read would let the later comparisons pass without proving anything.
    QVERIFY(!working.isEmpty());
    QVERIFY(writeBytes(workingDatabasePath(), working));
    const QString openSchool = folder.path(QStringLiteral("open.dprc"));
    QVERIFY(SaveSchoolFile(openSchool).ok());
    // Puts the known bytes back after the save, because a refusal is judged against exactly these.
    QVERIFY(writeBytes(workingDatabasePath(), working));
    const QByteArray openSchoolBytes = readBytes(openSchool);
    const QString source = crafted(file);
    const QByteArray sourceBytes = readBytes(source);
    QVERIFY(!sourceBytes.isEmpty());

    const SchoolFileResult opened = OpenSchoolFile(source, checkSchoolSchema);

    QCOMPARE(opened.error, error);
    QCOMPARE(opened.detail, reason);
    // An opened file is recorded as the working database's origin; a refused one leaves nothing.
    const QStringList expectedEntries = opened.ok()
        ? QStringList {QStringLiteral("origin"), QStringLiteral("saved"), QStringLiteral("temp.mdb")}
        : QStringList {QStringLiteral("temp.mdb")};
    // Compares the whole listing, so a temporary file left behind fails the test just as a missing
    // record does.
    QCOMPARE(folderEntries(g_szWorkDir), expectedEntries);
    if (opened.ok())
        QCOMPARE(workingDatabaseOrigin(), QFileInfo(source).absoluteFilePath());
    QCOMPARE(readBytes(workingDatabasePath()), opened.ok() ? entryData(source) : working);
    // Repeats the schema check on the database in its final place; an empty string means it found
    // nothing to object to.
    if (opened.ok())
        QCOMPARE(checkSchoolSchema(workingDatabasePath()), QString());
    QCOMPARE(readBytes(openSchool), openSchoolBytes);
    QCOMPARE(readBytes(source), sourceBytes);
}

// The fuzzer reads archives from memory; it must meet what a file gives.
void TestHostileSchoolFiles::readingFromMemoryAgrees()
{
    QFETCH(QString, file);
    QFETCH(SchoolFileError, error);
    QFETCH(QString, reason);
    const WorkFolderFixture folder;
    const QByteArray archive = toArchiveBytes(readBytes(crafted(file)));
    QVERIFY(!archive.isEmpty());
    // Both readers get the same unwrapped bytes, one from this file and the other straight from
    // the array, so a difference can only come from the reading.
    const QString archivePath = folder.path(QStringLiteral("plain.zip"));
    QVERIFY(writeBytes(archivePath, archive));
    const QString fromFile = folder.path(QStringLiteral("from-file.mdb"));
    const QString fromMemory = folder.path(QStringLiteral("from-memory.mdb"));

    const SchoolFileResult fileResult = extractFirstEntry(archivePath, fromFile, checkSchoolSchema);
    const SchoolFileResult memoryResult = extractFirstEntry(QByteArrayView(archive), fromMemory, checkSchoolSchema);

    QCOMPARE(memoryResult.error, error);
    QCOMPARE(memoryResult.detail, reason);
    QCOMPARE(fileResult.error, error);
    QCOMPARE(fileResult.detail, reason);
    // Compared for refused files too, where both readers must leave the same at their targets.
    QCOMPARE(readBytes(fromMemory), readBytes(fromFile));
}

QTEST_GUILESS_MAIN(TestHostileSchoolFiles)
#include "tst_hostileschoolfiles.moc"
