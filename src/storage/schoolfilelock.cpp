/*
 * Marks a school file as open through a small text file beside it. take creates that file
 * exclusively and, when one is there already, judges its owner by host and process; takeOver
 * replaces it without asking. Both end in hold, which remembers the path and the exact bytes
 * written. release compares those bytes with the file, so it removes only a lock that is still its
 * own.
 */
#include "storage/schoolfilelock.h"

#include "storage/storagesupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// A lock written here must fit in this too, since release compares what was read with the whole
// content.
constexpr qint64 largestLock = 4096;

QByteArray lockContent(const LockOwner& owner)
{
    return "pelorin-lock 1\nuser=" + owner.user.toUtf8() + "\nhost=" + owner.host.toUtf8() + "\npid="
        + QByteArray::number(owner.pid) + "\nsince=" + owner.since.toUTC().toString(Qt::ISODate).toUtf8() + '\n';
}

QByteArray readLock(const QString& lockPath)
{
    QFile lock(lockPath);
    if (!lock.open(QIODevice::ReadOnly))
        return {};
    return lock.read(largestLock);
}

LockOwner parseOwner(const QByteArray& content)
{
    LockOwner owner;
    for (const QByteArray& line : content.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // The first line of a lock has no "=" and is skipped here. Keys that are missing leave
        // their defaults, such as pid 0 and an invalid time.
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const QString value = QString::fromUtf8(line.mid(equals + 1)).left(200);
        if (key == "user")
            owner.user = value;
        else if (key == "host")
            owner.host = value;
        else if (key == "pid")
            owner.pid = value.toLongLong();
        else if (key == "since")
            owner.since = QDateTime::fromString(value, Qt::ISODate);
    }
    return owner;
}

bool processRuns(qint64 pid)
{
    // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does, but
    // belongs to another user. Zero and negative numbers would address process groups, so they are
    // ruled out first.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

bool folderRefuses(int error)
{
    return error == EACCES || error == EROFS || error == EPERM;
}

// Writes the whole content into a new file; false with errno kept when it cannot.
bool createExclusive(const QString& path, const QByteArray& content)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const char* data = content.constData();
    qint64 left = content.size();
    // write may accept only part of the data, so the rest is offered again.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written <= 0) {
            // Closing and unlinking may change errno, which the callers read to choose the
            // outcome.
            const int error = errno;
            ::close(fd);
            ::unlink(QFile::encodeName(path).constData());
            errno = error;
            return false;
        }
        data += written;
        left -= written;
    }
    return ::close(fd) == 0;
}

} // namespace

LockOwner LockOwner::thisProcess()
{
    LockOwner me;
    if (const passwd* account = ::getpwuid(::getuid()))
        me.user = QString::fromLocal8Bit(account->pw_name);
    else
        me.user = qEnvironmentVariable("USER");
    me.host = QSysInfo::machineHostName();
    me.pid = QCoreApplication::applicationPid();
    me.since = QDateTime::currentDateTimeUtc();
    return me;
}

QString SchoolFileLock::lockPathFor(const QString& schoolFile)
{
    const QFileInfo file(schoolFile);
    return file.absoluteDir().filePath(QStringLiteral(".~pelorin.") + file.fileName() + QLatin1Char('#'));
}

std::optional<LockOwner> SchoolFileLock::readOwner(const QString& lockPath)
{
    const QByteArray content = readLock(lockPath);
    // An empty result alone does not show that the lock is missing: an existing but empty file
    // yields an owner with default fields.
    if (content.isEmpty() && !QFileInfo::exists(lockPath))
        return std::nullopt;
    return parseOwner(content);
}

SchoolFileLock::Attempt SchoolFileLock::take(const QString& schoolFile, const LockOwner& me)
{
    const QString lockPath = lockPathFor(schoolFile);
    // Taking a lock that is already held succeeds without touching the file.
    if (holds(schoolFile))
        return {Outcome::Taken, me, {}};
    const QByteArray content = lockContent(me);
    // A second round follows only the removal of a lock whose process is gone.
    for (int round = 0; round < 2; ++round) {
        if (createExclusive(lockPath, content)) {
            hold(schoolFile, lockPath, content);
            return {Outcome::Taken, me, {}};
        }
        const int error = errno;
        if (error != EEXIST)
            return {folderRefuses(error) ? Outcome::FolderReadOnly : Outcome::Failed, {}, lastSystemError()};
        const QByteArray existing = readLock(lockPath);
        LockOwner owner = parseOwner(existing);
        // A lock without a readable time is dated by its file instead.
        if (!owner.since.isValid())
            owner.since = QFileInfo(lockPath).lastModified().toUTC();
        // A process number means something only on its own computer, so a lock of another host, or
        // of none, is never judged by it.
        if (owner.host.isEmpty() || owner.host != me.host)
            return {Outcome::HeldElsewhere, owner, {}};
        // A lock with this process's own number, though not held here, counts as left behind: the
        // number was given out again.
        if (owner.pid != me.pid && processRuns(owner.pid))
            return {Outcome::HeldHere, owner, {}};
        // Left by a process of this computer that has ended: removed only while it is still that lock.
        if (readLock(lockPath) == existing)
            QFile::remove(lockPath);
    }
    return {Outcome::Failed, {}, lastSystemError()};
}

SchoolFileLock::Attempt SchoolFileLock::takeOver(const QString& schoolFile, const LockOwner& me)
{
    const QString lockPath = lockPathFor(schoolFile);
    const QByteArray content = lockContent(me);
    // The new lock is completed under a name of its own and then renamed over the old one, so at
    // no moment is the lock missing or half written.
    const QString partial = lockPath + QStringLiteral(".") + QString::number(me.pid);
    // A remainder of an earlier attempt would make the exclusive creation fail.
    QFile::remove(partial);
    if (!createExclusive(partial, content)) {
        const int error = errno;
        return {folderRefuses(error) ? Outcome::FolderReadOnly : Outcome::Failed, {}, lastSystemError()};
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(lockPath).constData()) != 0) {
        // Fetched before the removal, which may change the last system error.
        const QString detail = lastSystemError();
        QFile::remove(partial);
        return {Outcome::Failed, {}, detail};
    }
    hold(schoolFile, lockPath, content);
    return {Outcome::Taken, me, {}};
}

void SchoolFileLock::hold(const QString& schoolFile, const QString& lockPath, const QByteArray& content)
{
    // The former lock goes only now that the new one is in place. When both have the same path,
    // the file there is already the new lock and must stay.
    if (!m_lockPath.isEmpty() && m_lockPath != lockPath)
        release();
    // Stored as an absolute path because holds compares in that form.
    m_schoolFile = QFileInfo(schoolFile).absoluteFilePath();
    m_lockPath = lockPath;
    m_content = content;
}

void SchoolFileLock::release()
{
    if (m_lockPath.isEmpty())
        return;
    // A lock that another took over knowingly is theirs now.
    if (readLock(m_lockPath) == m_content)
        QFile::remove(m_lockPath);
    // Forgotten even if the file was left to its new owner, so a later call, such as the
    // destructor's, does nothing.
    m_schoolFile.clear();
    m_lockPath.clear();
    m_content.clear();
}

bool SchoolFileLock::holds(const QString& schoolFile) const
{
    return !m_lockPath.isEmpty() && QFileInfo(schoolFile).absoluteFilePath() == m_schoolFile;
}
