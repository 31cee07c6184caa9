#include "storage/schoolfile.h"
#include "storage/schoolfiletestkit.h"
#include "storage/schoolfileversions.h"
#include "storage/workfolder.h"

#include <QFileInfo>
#include <QTest>
#include <algorithm>

using SchoolFileVersions::Version;

namespace {

// Keeps versions under root while it lives, and none after.
class VersionsRoot
{
public:
    explicit VersionsRoot(const QString& folder) { SchoolFileVersions::setRoot(folder); }
    ~VersionsRoot() { SchoolFileVersions::setRoot({}); }
    VersionsRoot(const VersionsRoot&) = delete;
    VersionsRoot& operator=(const VersionsRoot&) = delete;
};

// A state of the school that tells which it is.
QByteArray state(int number)
{
    return "state " + QByteArray::number(number) + '|' + sampleBytes(40'000, quint32(number));
}

// The state a version or school file holds, or -1 when it cannot be read.
int stateIn(const QString& schoolFile)
{
    if (!OpenSchoolFile(schoolFile, acceptAnyDatabase))
        return -1;
    const QByteArray bytes = readBytes(workingDatabasePath());
    for (int number = 0; number < 1000; ++number) {
        if (bytes == state(number))
            return number;
    }
    return -1;
}

void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

const QDateTime now(QDate(2026, 6, 15), QTime(12, 0));

QDateTime at(int days, int minutes)
{
    return now.addDays(days).addSecs(60 * minutes);
}

} // namespace

class TestSchoolFileVersions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pruning_data();
    void pruning();
    void twentyFiveSavesLeaveTwentyAndTheDailyOnes();
    void sameBytesAreKeptOnce();
    void versionsAreKeptPerSchoolFile();
};

void TestSchoolFileVersions::pruning_data()
{
    QTest::addColumn<QList<QDateTime>>("times");
    QTest::addColumn<QList<int>>("expiredRows");

    QList<QDateTime> today;
    for (int i = 0; i < 25; ++i)
        today << at(0, -i);
    QTest::newRow("fewer than twenty: all stay") << today.mid(0, 5) << QList<int>();
    QTest::newRow("twenty-five on one day: the five oldest go") << today << QList<int> {20, 21, 22, 23, 24};

    QList<QDateTime> days = today.mid(0, 20);
    days << at(-1, 5) << at(-1, 0) << at(-1, -300) << at(-5, 0) << at(-5, 1);
    QTest::newRow("beyond twenty, the last of each day stays") << days << QList<int> {21, 22, 23};
    QList<QDateTime> shuffled = days;
    std::reverse(shuffled.begin(), shuffled.end());
    QTest::newRow("in any order") << shuffled << QList<int> {1, 2, 3};

    QList<QDateTime> old;
    for (int i = 0; i < 22; ++i)
        old << at(-100 - i, 0);
    QTest::newRow("the last twenty stay whatever their age") << old << QList<int> {20, 21};

    QList<QDateTime> edge = today.mid(0, 20);
    edge << at(-60, -600) << at(-61, 600);
    QTest::newRow("day sixty stays, day sixty-one goes") << edge << QList<int> {21};

    QList<QDateTime> represented = today.mid(0, 20);
    represented << at(0, -30) << at(-1, 0);
    QTest::newRow("a day among the last twenty takes no daily one") << represented << QList<int> {20};
}

void TestSchoolFileVersions::pruning()
{
    QFETCH(const QList<QDateTime>, times);
    QFETCH(const QList<int>, expiredRows);
    std::vector<Version> versions;
    for (int row = 0; row < times.size(); ++row)
        versions.push_back({QString::number(row), times[row]});
    QList<int> expiredFound;
    for (const Version& version : SchoolFileVersions::expired(versions, now))
        expiredFound << version.path.toInt();
    std::sort(expiredFound.begin(), expiredFound.end());
    QCOMPARE(expiredFound, expiredRows);
}

// Each save keeps the state it replaces, written at the time set on the school file; the old
// days keep their last state for sixty days.
void TestSchoolFileVersions::twentyFiveSavesLeaveTwentyAndTheDailyOnes()
{
    const WorkFolderFixture folder;
    const VersionsRoot root(folder.path(QStringLiteral("versions")));
    const QString schoolFile = folder.path(QStringLiteral("school.dprc"));
    const QDateTime today = QDateTime::currentDateTime();
    // When each replaced state was written: 0 too old, 1 and 2 on one day, 3 alone, the rest today.
    QList<QDateTime> written {today.addDays(-70), today.addDays(-40).addSecs(-60), today.addDays(-40),
                              today.addDays(-20)};
    for (int number = 4; number < 24; ++number)
        written << today.addSecs(-3600 + 60 * number);

    for (int number = 0; number < 25; ++number) {
        if (number > 0)
            setModified(schoolFile, written[number - 1]);
        QVERIFY(writeBytes(workingDatabasePath(), state(number)));
        QVERIFY(SaveSchoolFile(schoolFile));
    }

    QList<int> kept;
    QList<QDateTime> times;
    for (const Version& version : SchoolFileVersions::list(schoolFile)) {
        kept << stateIn(version.path);
        times << version.time;
    }
    QList<int> expected;
    for (int number = 23; number >= 4; --number)
        expected << number;
    expected << 3 << 2;
    QCOMPARE(kept, expected);
    QCOMPARE(times.first().toMSecsSinceEpoch(), written[23].toMSecsSinceEpoch());
    QCOMPARE(times.last().toMSecsSinceEpoch(), written[2].toMSecsSinceEpoch());
    QCOMPARE(stateIn(schoolFile), 24);
    // Only whole versions: nothing half-written is left beside them.
    QCOMPARE(folderEntries(SchoolFileVersions::folderFor(schoolFile)).size(), expected.size());
}

void TestSchoolFileVersions::sameBytesAreKeptOnce()
{
    const WorkFolderFixture folder;
    const VersionsRoot root(folder.path(QStringLiteral("versions")));
    const QString schoolFile = folder.path(QStringLiteral("school.dprc"));
    for (const int number : {1, 1, 1, 2, 2}) {
        QVERIFY(writeBytes(workingDatabasePath(), state(number)));
        QVERIFY(SaveSchoolFile(schoolFile));
    }
    QList<int> kept;
    for (const Version& version : SchoolFileVersions::list(schoolFile))
        kept << stateIn(version.path);
    QCOMPARE(kept, (QList<int> {2, 1}));
}

void TestSchoolFileVersions::versionsAreKeptPerSchoolFile()
{
    const WorkFolderFixture folder;
    const QString first = folder.path(QStringLiteral("first.dprc"));
    const QString second = folder.path(QStringLiteral("second.dprc"));
    QVERIFY(QDir().mkpath(folder.path(QStringLiteral("sub"))));
    {
        // Without a folder for them, no version is kept.
        QVERIFY(writeBytes(workingDatabasePath(), state(7)));
        QVERIFY(SaveSchoolFile(first));
        QVERIFY(writeBytes(workingDatabasePath(), state(8)));
        QVERIFY(SaveSchoolFile(first));
        QVERIFY(SchoolFileVersions::folderFor(first).isEmpty());
    }
    const VersionsRoot root(folder.path(QStringLiteral("versions")));
    QVERIFY(writeBytes(workingDatabasePath(), state(9)));
    QVERIFY(SaveSchoolFile(first));
    for (const int number : {3, 4}) {
        QVERIFY(writeBytes(workingDatabasePath(), state(number)));
        QVERIFY(SaveSchoolFile(second));
    }
    QCOMPARE(SchoolFileVersions::list(first).size(), 1u);
    QCOMPARE(stateIn(SchoolFileVersions::list(first).front().path), 8);
    QCOMPARE(SchoolFileVersions::list(second).size(), 1u);
    QCOMPARE(stateIn(SchoolFileVersions::list(second).front().path), 3);
    // The same file reached by another spelling of its path has the same versions.
    QCOMPARE(SchoolFileVersions::folderFor(folder.path(QStringLiteral("sub/../first.dprc"))),
             SchoolFileVersions::folderFor(first));
    QVERIFY(SchoolFileVersions::folderFor(first) != SchoolFileVersions::folderFor(second));
    // The versions are the user's own.
    QCOMPARE(QFileInfo(folder.path(QStringLiteral("versions"))).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());
}

QTEST_GUILESS_MAIN(TestSchoolFileVersions)

#include "tst_schoolfileversions.moc"
