#include "app/singleinstance.h"

#include "app/workfolderchoice.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstanceMark::~SingleInstanceMark()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SingleInstanceMark::acquire(const QString& lockPath)
{
    const QByteArray path = QFile::encodeName(lockPath);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

QString singleInstanceLockPath()
{
    return QDir(workFolderParent()).filePath(QStringLiteral(".kuku-pelorin.lock"));
}
