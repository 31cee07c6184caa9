/*
 * Tells whether a file on disk is still the one known from before, and whether two paths mean one
 * file. An identity comes from stat or fstat, and identifyFile adds a hash of the content.
 * fileUnchanged goes from cheap to costly checks and reads the content only when size and time
 * cannot decide.
 */
#include "storage/fileidentity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

FileIdentity fromStat(const struct stat& status)
{
    return {true, qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec, {}};
}

FileIdentity statFile(const QString& path)
{
    struct stat status
    {
    };
    // A folder, a device or a path that cannot be examined counts as not existing, just like a
    // missing file.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return fromStat(status);
}

QByteArray hashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Kept in memory only, to tell the same bytes from others: BLAKE2b is as sure as SHA-256 and
    // takes a fraction of its time, which a large school file pays at every start.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

} // namespace

FileIdentity identifyFile(const QString& path)
{
    FileIdentity identity = statFile(path);
    if (identity.exists)
        identity.hash = hashOf(path);
    return identity;
}

FileIdentity identifyOpenFile(int fd)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return {};
    return fromStat(status);
}

bool fileUnchanged(const FileIdentity& known, const QString& path)
{
    const FileIdentity now = statFile(path);
    if (now.exists != known.exists)
        return false;
    if (!now.exists)
        return true;
    if (now.size != known.size)
        return false;
    if (now.modifiedNs == known.modifiedNs)
        return true;
    // Without a known hash, as in an identity from identifyOpenFile, a moved time alone counts as
    // a change.
    return !known.hash.isEmpty() && hashOf(path) == known.hash;
}

bool sameFilePath(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first == second;
    // Missing files can only be compared by text, with relative parts, "." and ".." resolved
    // first.
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}
