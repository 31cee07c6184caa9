/*
 * Chooses the working folder from the home folder or, failing that, the temporary folder, and
 * makes it private to the user. Both path functions ask homeExists afresh, so they agree as long
 * as the home folder does not come or go between calls.
 */
#include "app/workfolderchoice.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool homeExists()
{
    const QString home = QDir::homePath();
    // Qt gives the root folder as home when HOME is not set, so the root counts as no home.
    return !home.isEmpty() && QDir(home).exists() && home != QDir::rootPath();
}

} // namespace

QString workFolderParent()
{
    return homeExists() ? QDir::homePath() : QDir::tempPath();
}

QString workFolderPath()
{
    if (homeExists())
        return QDir(QDir::homePath()).filePath(QStringLiteral(".pelorin"));
    // The user id keeps the folders of several users apart in the shared temporary folder.
    return QDir(QDir::tempPath()).filePath(QStringLiteral(".pelorin-%1").arg(::getuid()));
}

bool prepareWorkFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // In a shared temporary folder the name may have been taken by someone else.
    struct stat info
    {
    };
    // lstat does not follow a symbolic link, so a link under this name is refused even when it
    // leads to a folder.
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    // The umask can narrow mkdir's mode, and a folder that already existed may have any mode.
    return ::chmod(name.constData(), 0700) == 0;
}
