#include "storage/schoolfile.h"
#include "storage/schoolfiletestkit.h"
#include "storage/workfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr char kSaveLoop[] = "--save-loop";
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

pid_t startSaveLoop(const QString& workFolder, const QString& schoolFile, int first)
{
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray work = QFile::encodeName(workFolder);
    const QByteArray target = QFile::encodeName(schoolFile);
    const QByteArray firstVersion = QByteArray::number(first);
    char* const arguments[] = {const_cast<char*>(program.constData()),      const_cast<char*>(kSaveLoop),
                               const_cast<char*>(work.constData()),         const_cast<char*>(target.constData()),
                               const_cast<char*>(firstVersion.constData()), nullptr};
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

int main(int argc, char** argv)
{
    if (argc == 5 && qstrcmp(argv[1], kSaveLoop) == 0)
        return saveLoop(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]), QByteArray(argv[4]).toInt());
    QCoreApplication app(argc, argv);
    TestKillDuringSave test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killduringsave.moc"
