#include "storage/schoolfile.h"
#include "storage/schoolfiletestkit.h"
#include "storage/workfolder.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

Q_DECLARE_METATYPE(SchoolFileError)

namespace {

constexpr qint64 kDiskSize = 4 * 1024 * 1024;
// Not a multiple of the 16 KiB blocks: the last write that fits stops short.
constexpr qint64 kLeftFree = kDiskSize / 4 + 6000;

// Bytes that deflate cannot shrink, so that the school file is as large as the database.
QByteArray noise(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / qsizetype(sizeof(quint32)));
    return bytes;
}

// Without root the test becomes root of a user namespace of its own, with its own mounts, where
// it may mount a tmpfs; the process must still have a single thread. Returns why it could not.
QString enterOwnMountNamespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return QStringLiteral("unshare: ") + QString::fromLocal8Bit(std::strerror(errno));
    const auto write = [](const char* file, const QByteArray& text) {
        QFile map(QString::fromLatin1(file));
        return map.open(QIODevice::WriteOnly) && map.write(text) == text.size();
    };
    if (!write("/proc/self/setgroups", "deny") || !write("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
        || !write("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
        return QStringLiteral("the user namespace's id maps cannot be written");
    return {};
}

// A file system of its own, a few megabytes large.
class SmallDisk
{
public:
    SmallDisk()
    {
        const QByteArray options = "size=" + QByteArray::number(kDiskSize);
        if (::mount("tmpfs", QFile::encodeName(m_mountPoint.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData())
            == 0)
            m_mounted = true;
        else
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }
    QString path(const QString& name) const { return m_mountPoint.filePath(name); }
    QString root() const { return m_mountPoint.path(); }

    // Takes all but about `left` bytes of the free space with a file of its own.
    bool fillLeaving(qint64 left) const
    {
        struct statvfs info
        {
        };
        if (::statvfs(QFile::encodeName(root()).constData(), &info) != 0)
            return false;
        const qint64 free = qint64(info.f_bavail) * qint64(info.f_frsize);
        return free <= left || writeBytes(path(QStringLiteral("filler")), QByteArray(free - left, 'f'));
    }

private:
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;
    QString m_error;
};

const QString kNoSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));

} // namespace

// Saving and opening when a disk fills up: the failure names its cause and nothing that was
// there before is lost or left behind.
class TestFullDisk : public QObject
{
    Q_OBJECT

public:
    // Why the test could not become root where it mounts its disks; empty when it could.
    QString m_noRoot;

private Q_SLOTS:
    void init();
    void saveFails_data();
    void saveFails();
    void openFails_data();
    void openFails();
};

void TestFullDisk::init()
{
    if (!m_noRoot.isEmpty())
        QFAIL(qPrintable(QStringLiteral("mounting a small tmpfs needs root or a user namespace of its own: ")
                         + m_noRoot));
}

void TestFullDisk::saveFails_data()
{
    QTest::addColumn<bool>("workFolderOnSmallDisk");
    QTest::addColumn<SchoolFileError>("error");

    QTest::newRow("school file's disk full") << false << SchoolFileError::TargetUnwritable;
    QTest::newRow("working folder's disk full") << true << SchoolFileError::WorkFolderUnwritable;
}

void TestFullDisk::saveFails()
{
    QFETCH(bool, workFolderOnSmallDisk);
    QFETCH(SchoolFileError, error);
    const SmallDisk disk;
    if (!disk.mounted())
        QFAIL(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + disk.error()));
    const WorkFolderFixture folder;
    if (workFolderOnSmallDisk)
        g_szWorkDir = disk.root();
    const QString targetFolder = workFolderOnSmallDisk ? folder.root() : disk.root();
    const QString schoolFile = targetFolder + QStringLiteral("/school.dprc");
    const QByteArray oldSchoolFile = toSchoolFileBytes("the school as it was saved before");
    QVERIFY(writeBytes(schoolFile, oldSchoolFile));
    const QByteArray database = noise(kDiskSize * 3 / 4, 11);
    QVERIFY(writeBytes(workingDatabasePath(), database));
    QVERIFY(disk.fillLeaving(kLeftFree));
    const QStringList targetBefore = folderEntries(targetFolder);

    const SchoolFileResult saved = SaveSchoolFile(schoolFile);

    QCOMPARE(saved.error, error);
    QVERIFY2(saved.detail.contains(kNoSpace), qPrintable(saved.detail));
    QCOMPARE(readBytes(schoolFile), oldSchoolFile);
    QCOMPARE(folderEntries(targetFolder), targetBefore);
    QCOMPARE(readBytes(workingDatabasePath()), database);
    QVERIFY(!QFile::exists(temporaryArchivePath()));
}

void TestFullDisk::openFails_data()
{
    QTest::addColumn<QString>("schoolFile");
    QTest::addColumn<QString>("reason");

    QTest::newRow("school file larger than the free space") << QString() << kNoSpace;
    QTest::newRow("entry declares more than the free space")
        << QStringLiteral(PELORIN_TEST_DATA_DIR "/zeros-16mib.dprc")
        << "the entry declares 16777216 bytes, but the working folder has only";
}

void TestFullDisk::openFails()
{
    QFETCH(QString, schoolFile);
    QFETCH(QString, reason);
    const SmallDisk disk;
    if (!disk.mounted())
        QFAIL(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + disk.error()));
    const WorkFolderFixture folder;
    if (schoolFile.isEmpty()) {
        schoolFile = folder.path(QStringLiteral("large.dprc"));
        QVERIFY(writeBytes(workingDatabasePath(), noise(kDiskSize / 2, 12)));
        QVERIFY(SaveSchoolFile(schoolFile).ok());
    }
    g_szWorkDir = disk.root();
    const QByteArray database = "the working database of the open school";
    QVERIFY(writeBytes(workingDatabasePath(), database));
    QVERIFY(disk.fillLeaving(kLeftFree));
    const QStringList workBefore = folderEntries(g_szWorkDir);

    const SchoolFileResult opened = OpenSchoolFile(schoolFile, acceptAnyDatabase);

    QCOMPARE(opened.error, SchoolFileError::WorkFolderUnwritable);
    QVERIFY2(opened.detail.contains(reason), qPrintable(opened.detail));
    QCOMPARE(readBytes(workingDatabasePath()), database);
    QCOMPARE(folderEntries(g_szWorkDir), workBefore);
}

int main(int argc, char* argv[])
{
    const QString noRoot = ::geteuid() == 0 ? QString() : enterOwnMountNamespace();
    QCoreApplication application(argc, argv);
    TestFullDisk test;
    test.m_noRoot = noRoot;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fulldisk.moc"
