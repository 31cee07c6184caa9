/*
 * Checks the lock file that marks a school file as in use: where it lies, who it names, and when
 * it may be taken, taken over or removed. The tests write lock files by hand or through a second
 * SchoolFileLock, then compare the outcome of take or takeOver with what is on disk afterwards.
 * The rule behind most cases is that an owner on this computer can be checked by its process,
 * while one on another computer cannot and is left alone unless the caller takes over knowingly.
 */
#include "storage/schoolfilelock.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

Q_DECLARE_METATYPE(SchoolFileLock::Outcome)

namespace {

// What the lock beside schoolFile names; an owner of no process when there is none.
LockOwner lockOwner(const QString& schoolFile)
{
    return SchoolFileLock::readOwner(SchoolFileLock::lockPathFor(schoolFile)).value_or(LockOwner {});
}

// An unreadable file gives the same empty result as an empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates first, so nothing of a longer earlier content remains, and counts a short write as
// failure.
bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A process id that ran on this computer and has ended.
qint64 endedProcess()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    process.waitForFinished();
    return process.processId() > 0 ? process.processId() : 999'999;
}

// User and time are fixed, so a test can tell whether they came back unchanged from the lock file.
// The time has whole seconds because the lock's text keeps no fractions.
LockOwner someone(const QString& host, qint64 pid)
{
    return {QStringLiteral("anahit"), host, pid, QDateTime(QDate(2026, 3, 2), QTime(8, 15), QTimeZone::utc())};
}

// Spells out the lock's text by hand instead of asking the class for it, which pins the format
// that must stay readable. For someone("office-pc", 1) the lines are: pelorin-lock 1, user=anahit,
// host=office-pc, pid=1, since=2026-03-02T08:15:00Z.
QByteArray lockOf(const LockOwner& owner)
{
    return "pelorin-lock 1\nuser=" + owner.user.toUtf8() + "\nhost=" + owner.host.toUtf8()
        + "\npid=" + QByteArray::number(owner.pid) + "\nsince=" + owner.since.toString(Qt::ISODate).toUtf8() + '\n';
}

} // namespace

class TestSchoolFileLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lockLiesHiddenBesideTheSchoolFile();
    void takingMeetsTheLockFound_data();
    void takingMeetsTheLockFound();
    void releaseLeavesALockTakenOver();
    void readOnlyFolderIsSaid();
};

void TestSchoolFileLock::lockLiesHiddenBesideTheSchoolFile()
{
    QTemporaryDir folder;
    const QString schoolFile = folder.filePath(QStringLiteral("Երևան 5.dprc"));
    const QString lockPath = folder.filePath(QStringLiteral(".~pelorin.Երևան 5.dprc#"));
    // The lock's name is the full file name between ".~pelorin." and "#", with Armenian letters
    // and the space kept as they are. The leading dot hides it on Unix.
    QCOMPARE(SchoolFileLock::lockPathFor(schoolFile), lockPath);
    {
        // The block ends the lock's life before the last check, which shows that destroying a
        // holder removes its lock file without a call to release.
        SchoolFileLock lock;
        const SchoolFileLock::Attempt taken = lock.take(schoolFile);
        QCOMPARE(taken.outcome, SchoolFileLock::Outcome::Taken);
        QVERIFY(lock.holds(schoolFile));
        const std::optional<LockOwner> owner = SchoolFileLock::readOwner(lockPath);
        QVERIFY(owner);
        const LockOwner me = LockOwner::thisProcess();
        QCOMPARE(owner->user, me.user);
        QVERIFY(!owner->user.isEmpty());
        QCOMPARE(owner->host, QSysInfo::machineHostName());
        QCOMPARE(owner->pid, QCoreApplication::applicationPid());
        // The lock was written a moment ago; a minute's tolerance leaves room for a slow machine.
        QVERIFY(qAbs(owner->since.secsTo(QDateTime::currentDateTimeUtc())) < 60);

        // A second taker, even of this computer, finds it held.
        SchoolFileLock second;
        // Same user and host but another process id, so this counts as a different owner. The
        // process named in the lock is this test, which is running, and so the lock is not treated
        // as abandoned.
        LockOwner other = me;
        other.pid = QCoreApplication::applicationPid() + 1;
        const SchoolFileLock::Attempt refused = second.take(schoolFile, other);
        QCOMPARE(refused.outcome, SchoolFileLock::Outcome::HeldHere);
        QCOMPARE(refused.owner.pid, QCoreApplication::applicationPid());
        QVERIFY(!second.holds(schoolFile));
    }
    QVERIFY(!QFileInfo::exists(lockPath));
}

void TestSchoolFileLock::takingMeetsTheLockFound_data()
{
    // The bytes placed in the lock file before taking. The last column is the host that the
    // attempt must report: this computer once the lock is taken, otherwise the host of the owner
    // found.
    QTest::addColumn<QByteArray>("found");
    QTest::addColumn<SchoolFileLock::Outcome>("outcome");
    QTest::addColumn<QString>("ownerHost");

    const QString here = QSysInfo::machineHostName();
    QTest::newRow("none") << QByteArray() << SchoolFileLock::Outcome::Taken << here;
    QTest::newRow("this computer, process ended: taken over at once")
        << lockOf(someone(here, endedProcess())) << SchoolFileLock::Outcome::Taken << here;
    // Process 1 runs on every computer.
    QTest::newRow("this computer, process runs")
        << lockOf(someone(here, 1)) << SchoolFileLock::Outcome::HeldHere << here;
    QTest::newRow("another computer") << lockOf(someone(QStringLiteral("office-pc"), 1))
                                      << SchoolFileLock::Outcome::HeldElsewhere << "office-pc";
    // A process id means nothing on another computer, so the host is what decides here and the
    // lock stays held.
    QTest::newRow("another computer, its process number ended here")
        << lockOf(someone(QStringLiteral("office-pc"), endedProcess())) << SchoolFileLock::Outcome::HeldElsewhere
        << "office-pc";
    // A lock without a readable owner cannot be shown to be abandoned, so it counts as held
    // elsewhere, with an empty host.
    QTest::newRow("a lock that names no one")
        << QByteArray("\x01\x02 garbage") << SchoolFileLock::Outcome::HeldElsewhere << "";
    QTest::newRow("an empty lock") << QByteArray("") << SchoolFileLock::Outcome::HeldElsewhere << "";
}

void TestSchoolFileLock::takingMeetsTheLockFound()
{
    QFETCH(QByteArray, found);
    QFETCH(SchoolFileLock::Outcome, outcome);
    QFETCH(QString, ownerHost);
    QTemporaryDir folder;
    const QString schoolFile = folder.filePath(QStringLiteral("school.dprc"));
    const QString lockPath = SchoolFileLock::lockPathFor(schoolFile);
    // Goes by the row's name because the bytes cannot tell the cases apart: both "none" and "an
    // empty lock" have an empty array, but only the second has a file.
    if (QTest::currentDataTag() != QLatin1String("none"))
        QVERIFY(write(lockPath, found));

    SchoolFileLock lock;
    const SchoolFileLock::Attempt attempt = lock.take(schoolFile);
    QCOMPARE(attempt.outcome, outcome);
    QCOMPARE(attempt.owner.host, ownerHost);
    QCOMPARE(lock.holds(schoolFile), outcome == SchoolFileLock::Outcome::Taken);
    if (outcome == SchoolFileLock::Outcome::Taken) {
        QCOMPARE(lockOwner(schoolFile).pid, QCoreApplication::applicationPid());
        return;
    }
    // A lock held by another is left as it was, and tells its age.
    QCOMPARE(readAll(lockPath), found);
    // Holds for the garbage and empty locks as well, which contain no since line to take a time
    // from.
    QVERIFY(attempt.owner.since.isValid());
    if (found.startsWith("pelorin-lock")) {
        QCOMPARE(attempt.owner.user, QStringLiteral("anahit"));
        // Only the fixed time of someone() matters here; the empty host and process 0 are not
        // looked at.
        QCOMPARE(attempt.owner.since, someone({}, 0).since);
    }

    // Taken over knowingly, it is this program's until it is released.
    QCOMPARE(lock.takeOver(schoolFile).outcome, SchoolFileLock::Outcome::Taken);
    QVERIFY(lock.holds(schoolFile));
    QCOMPARE(lockOwner(schoolFile).pid, QCoreApplication::applicationPid());
    lock.release();
    QVERIFY(!QFileInfo::exists(lockPath));
    // The lock's name starts with a dot, so the listing must include hidden files to prove
    // anything. The school file was never created, which also shows that locking does not need it
    // to exist; the folder must end up empty.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestSchoolFileLock::releaseLeavesALockTakenOver()
{
    QTemporaryDir folder;
    const QString schoolFile = folder.filePath(QStringLiteral("school.dprc"));
    SchoolFileLock mine;
    QCOMPARE(mine.take(schoolFile).outcome, SchoolFileLock::Outcome::Taken);
    SchoolFileLock theirs;
    // An explicit owner lets one process play the program on another computer, whose lock now
    // replaces the first one on disk.
    QCOMPARE(theirs.takeOver(schoolFile, someone(QStringLiteral("office-pc"), 77)).outcome,
             SchoolFileLock::Outcome::Taken);
    // The first object took this lock, but the file now names someone else; release must go by the
    // file and leave it in place.
    mine.release();
    QCOMPARE(lockOwner(schoolFile).host, QStringLiteral("office-pc"));
    // Taking another school file's lock lets the first go.
    const QString other = folder.filePath(QStringLiteral("other.dprc"));
    QCOMPARE(theirs.take(other, someone(QStringLiteral("office-pc"), 77)).outcome, SchoolFileLock::Outcome::Taken);
    // One object holds one lock at a time, so moving to another school file must not leave the
    // previous one locked.
    QVERIFY(!QFileInfo::exists(SchoolFileLock::lockPathFor(schoolFile)));
    QVERIFY(theirs.holds(other));
}

void TestSchoolFileLock::readOnlyFolderIsSaid()
{
    // Not even the system's administrator writes there.
    const QString schoolFile = QStringLiteral("/sys/school.dprc");
    // sysfs refuses new files even to root, so the case holds whichever user runs the tests. The
    // attempt must report a read-only folder with some detail, and the object must not believe it
    // holds a lock.
    SchoolFileLock lock;
    const SchoolFileLock::Attempt attempt = lock.take(schoolFile);
    QCOMPARE(attempt.outcome, SchoolFileLock::Outcome::FolderReadOnly);
    QVERIFY(!attempt.detail.isEmpty());
    QVERIFY(!lock.holds(schoolFile));
}

QTEST_GUILESS_MAIN(TestSchoolFileLock)

#include "tst_schoolfilelock.moc"
