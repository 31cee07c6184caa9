#include "storage/schoolfile.h"
#include "storage/schoolfiletestkit.h"
#include "storage/schoolfileversions.h"
#include "storage/workfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <map>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr char kSaveLoop[] = "--save-loop";
constexpr char kNumberedSaveLoop[] = "--numbered-save-loop";
constexpr int kKills = 120; // aimed at
constexpr int kLeastKills = 100; // required within the time budget
constexpr qint64 kBudgetMs = 120'000; // sanitizer builds on a loaded machine need the room
constexpr qsizetype kDatabaseSize = 3 * 1024 * 1024;

// The two versions of the school that the saving process writes in turn: pages of records
// and empty pages, as a database holds them, which pack quickly.
QByteArray version(int which)
{
    QByteArray bytes;
    bytes.reserve(kDatabaseSize + 64);
    for (int record = 0; bytes.size() < kDatabaseSize; ++record) {
        if (record % 64 == 0)
            bytes.append(4096, '\0');
        bytes.append(QByteArray::number(which) + "|Petrosyan|Aram|" + QByteArray::number(record * 7919 % 100003) + '|');
    }
    bytes.truncate(kDatabaseSize + which * 4099);
    return bytes;
}

// The child: saves the versions in turn into the school file, starting with `first`, until killed.
int saveLoop(const QString& workFolder, const QString& schoolFile, int first)
{
    g_szWorkDir = workFolder;
    const QByteArray versions[] = {version(0), version(1)};
    for (int which = first;; which = 1 - which) {
        if (!writeBytes(workingDatabasePath(), versions[which]))
            return 2;
        if (!SaveSchoolFile(schoolFile).ok())
            return 3;
    }
}

// A numbered state of the school, small enough to be saved often.
QByteArray numberedState(int number)
{
    return "state " + QByteArray::number(number) + '|' + sampleBytes(200'000, quint32(number));
}

int numberOfState(const QByteArray& bytes)
{
    if (!bytes.startsWith("state "))
        return -1;
    const int number = bytes.mid(6, bytes.indexOf('|') - 6).toInt();
    return bytes == numberedState(number) ? number : -1;
}

// The child: saves the numbered states from `first` on into the school file, keeping versions.
int numberedSaveLoop(const QString& workFolder, const QString& schoolFile, int first, const QString& versions)
{
    g_szWorkDir = workFolder;
    SchoolFileVersions::setRoot(versions);
    for (int number = first;; ++number) {
        if (!writeBytes(workingDatabasePath(), numberedState(number)))
            return 2;
        if (!SaveSchoolFile(schoolFile).ok())
            return 3;
    }
}

class FolderWatch
{
public:
    explicit FolderWatch(const QString& folder)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                              IN_CREATE | IN_OPEN | IN_MODIFY | IN_MOVED_TO | IN_ATTRIB);
    }
    ~FolderWatch() { close(m_fd); }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool valid() const { return m_fd >= 0; }
    // Waits until something touches the folder; false when nothing did in time.
    bool waitForTouch(int timeoutMs) const
    {
        pollfd watched {m_fd, POLLIN, 0};
        return poll(&watched, 1, timeoutMs) == 1;
    }
    void drain() const
    {
        alignas(inotify_event) char events[4096];
        while (read(m_fd, events, sizeof events) > 0) { }
    }

private:
    int m_fd;
};

pid_t startSaveLoop(const QString& workFolder, const QString& schoolFile, int first,
                    const QString& versions = QString())
{
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray work = QFile::encodeName(workFolder);
    const QByteArray target = QFile::encodeName(schoolFile);
    const QByteArray firstVersion = QByteArray::number(first);
    const QByteArray versionsFolder = QFile::encodeName(versions);
    const char* const mode = versions.isEmpty() ? kSaveLoop : kNumberedSaveLoop;
    char* const arguments[] = {const_cast<char*>(program.constData()),
                               const_cast<char*>(mode),
                               const_cast<char*>(work.constData()),
                               const_cast<char*>(target.constData()),
                               const_cast<char*>(firstVersion.constData()),
                               versions.isEmpty() ? nullptr : const_cast<char*>(versionsFolder.constData()),
                               nullptr};
    pid_t pid = -1;
    return posix_spawn(&pid, program.constData(), nullptr, nullptr, arguments, environ) == 0 ? pid : -1;
}

} // namespace

// A save that is killed at any moment leaves the school file whole: the old version or the new.
class TestKillDuringSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schoolFileSurvivesKills();
    void noVersionIsLostToKills();
};

void TestKillDuringSave::schoolFileSurvivesKills()
{
    const WorkFolderFixture folder;
    const QString childWork = folder.path(QStringLiteral("child"));
    const QString schoolFolder = folder.path(QStringLiteral("schools"));
    QVERIFY(QDir().mkpath(childWork) && QDir().mkpath(schoolFolder));
    const QString schoolFile = schoolFolder + QStringLiteral("/school.dprc");
    const QByteArray versions[] = {version(0), version(1)};
    QVERIFY(writeBytes(workingDatabasePath(), versions[0]));
    QVERIFY(SaveSchoolFile(schoolFile).ok());
    const FolderWatch watch(schoolFolder);
    QVERIFY(watch.valid());

    QRandomGenerator random(QRandomGenerator::global()->generate());
    int onDisk = 0;
    int kept = 0;
    int replaced = 0;
    QElapsedTimer budget;
    budget.start();
    int kill = 0;
    for (; kill < kKills && budget.elapsed() < kBudgetMs; ++kill) {
        watch.drain();
        const pid_t child = startSaveLoop(childWork, schoolFile, 1 - onDisk);
        QVERIFY(child > 0);
        // Mostly shortly after the save first touches the school's folder, where the school file
        // is written and renamed; now and then at any moment of a save or two.
        if (kill % 4 != 0) {
            QVERIFY2(watch.waitForTouch(20'000), "the saving process never wrote");
            std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(15'000)));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(300'000)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status), "the saving process ended before it was killed");

        const SchoolFileResult opened = OpenSchoolFile(schoolFile, acceptAnyDatabase);
        QVERIFY2(opened.ok(), qPrintable(QStringLiteral("after kill %1: %2").arg(kill).arg(opened.detail)));
        const QByteArray database = readBytes(workingDatabasePath());
        QVERIFY2(database == versions[0] || database == versions[1],
                 qPrintable(QStringLiteral("after kill %1 the school file holds neither version").arg(kill)));
        const int now = database == versions[0] ? 0 : 1;
        (now == onDisk ? kept : replaced) += 1;
        onDisk = now;
        // A killed save may leave its unfinished copy beside the school file; nothing relies on it.
        for (const QString& name : folderEntries(schoolFolder)) {
            if (name != QLatin1String("school.dprc"))
                QFile::remove(schoolFolder + u'/' + name);
        }
    }
    qInfo("%d kills: %d left the old version, %d the new, in %lld ms", kill, kept, replaced, budget.elapsed());
    QVERIFY2(kill >= kLeastKills, qPrintable(QStringLiteral("only %1 kills in time").arg(kill)));
    // Kills fell on both sides of the rename.
    QVERIFY(kept > 0);
    QVERIFY(replaced > 0);
}

// After a kill at any moment, the states that the school file held before its present one are
// all kept, as whole versions, as far back as the last saves are kept.
void TestKillDuringSave::noVersionIsLostToKills()
{
    constexpr int kVersionKills = 60;
    constexpr qint64 kVersionBudgetMs = 60'000;
    const WorkFolderFixture folder;
    const QString childWork = folder.path(QStringLiteral("child"));
    const QString schoolFolder = folder.path(QStringLiteral("schools"));
    const QString versionsRoot = folder.path(QStringLiteral("versions"));
    QVERIFY(QDir().mkpath(childWork) && QDir().mkpath(schoolFolder));
    const QString schoolFile = schoolFolder + QStringLiteral("/school.dprc");
    SchoolFileVersions::setRoot(versionsRoot);
    QVERIFY(writeBytes(workingDatabasePath(), numberedState(0)));
    QVERIFY(SaveSchoolFile(schoolFile).ok());
    const QString versionsFolder = SchoolFileVersions::folderFor(schoolFile);
    SchoolFileVersions::setRoot({});
    QVERIFY(QDir().mkpath(versionsFolder));
    const FolderWatch watch(versionsFolder);
    QVERIFY(watch.valid());

    // The state in each version, read once: a version's name never changes its bytes.
    std::map<QString, int> stateOfVersion;
    const auto stateIn = [](const QString& path) {
        return OpenSchoolFile(path, acceptAnyDatabase).ok() ? numberOfState(readBytes(workingDatabasePath())) : -1;
    };
    QRandomGenerator random(QRandomGenerator::global()->generate());
    int onDisk = 0;
    int sawNewVersion = 0;
    QElapsedTimer budget;
    budget.start();
    int kill = 0;
    for (; kill < kVersionKills && budget.elapsed() < kVersionBudgetMs; ++kill) {
        watch.drain();
        const pid_t child = startSaveLoop(childWork, schoolFile, onDisk + 1, versionsRoot);
        QVERIFY(child > 0);
        if (kill % 3 != 0) {
            QVERIFY2(watch.waitForTouch(20'000), "the saving process never kept a version");
            std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(8'000)));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(200'000)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status), "the saving process ended before it was killed");

        const int now = stateIn(schoolFile);
        QVERIFY2(now >= onDisk, qPrintable(QStringLiteral("after kill %1 the school file holds no state").arg(kill)));
        onDisk = now;
        std::set<int> kept;
        for (const SchoolFileVersions::Version& version : [&] {
                 SchoolFileVersions::setRoot(versionsRoot);
                 auto versions = SchoolFileVersions::list(schoolFile);
                 SchoolFileVersions::setRoot({});
                 return versions;
             }()) {
            auto found = stateOfVersion.find(version.path);
            if (found == stateOfVersion.end()) {
                found = stateOfVersion.emplace(version.path, stateIn(version.path)).first;
                ++sawNewVersion;
            }
            QVERIFY2(found->second >= 0, qPrintable(QStringLiteral("after kill %1 a version is unreadable").arg(kill)));
            kept.insert(found->second);
        }
        // A save killed between keeping its version and replacing the school file has kept the
        // present state already, as one of the last saves.
        const int lowest = std::max(0, now - SchoolFileVersions::keptLatest + (kept.contains(now) ? 1 : 0));
        for (int before = lowest; before < now; ++before)
            QVERIFY2(
                kept.contains(before),
                qPrintable(
                    QStringLiteral("after kill %1 (state %2 saved) state %3 was lost").arg(kill).arg(now).arg(before)));
        for (const QString& name : folderEntries(schoolFolder)) {
            if (name != QLatin1String("school.dprc"))
                QFile::remove(schoolFolder + u'/' + name);
        }
    }
    qInfo("%d kills, %d states saved, %d versions read, in %lld ms", kill, onDisk, sawNewVersion, budget.elapsed());
    QVERIFY2(kill >= kVersionKills / 2, qPrintable(QStringLiteral("only %1 kills in time").arg(kill)));
    QVERIFY(onDisk > SchoolFileVersions::keptLatest);
}

int main(int argc, char** argv)
{
    if (argc == 6 && qstrcmp(argv[1], kNumberedSaveLoop) == 0)
        return numberedSaveLoop(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]), QByteArray(argv[4]).toInt(),
                                QFile::decodeName(argv[5]));
    if (argc == 5 && qstrcmp(argv[1], kSaveLoop) == 0)
        return saveLoop(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]), QByteArray(argv[4]).toInt());
    QCoreApplication app(argc, argv);
    TestKillDuringSave test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killduringsave.moc"
