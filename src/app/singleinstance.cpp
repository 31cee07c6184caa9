/*
 * Holds an exclusive flock on a file for as long as its descriptor is open. Closing it, or the end
 * of the process, frees the lock, so a leftover file blocks nobody.
 */
#include "app/singleinstance.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstanceMark::~SingleInstanceMark()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

SingleInstanceMark::Outcome SingleInstanceMark::acquire(const QString& lockPath)
{
    const QByteArray path = QFile::encodeName(lockPath);
    // O_CLOEXEC keeps programs started from here from inheriting the lock; O_NOFOLLOW refuses a
    // symbolic link.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_failure = QString::fromLocal8Bit(std::strerror(errno));
        return Outcome::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close() may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Outcome::HeldByAnother;
        m_failure = QString::fromLocal8Bit(std::strerror(error));
        return Outcome::Failed;
    }
    m_fd = fd;
    return Outcome::Acquired;
}

QString singleInstanceLockPath(const QString& workFolder)
{
    return QDir(workFolder).filePath(QStringLiteral("kuku.lock"));
}
