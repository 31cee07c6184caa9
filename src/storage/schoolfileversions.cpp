/*
 * Keeps earlier states of a school file as copies in a folder of its own beneath a common root.
 * keep copies and hashes the present file into a partial file, renames it to a name made of time
 * and hash, and then deletes what expired selects from list. The names hold all that list needs,
 * so there is no index to maintain. setRoot has to come first: without a root, list is empty and
 * keep reports success without copying.
 */
#include "storage/schoolfileversions.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <set>
#include <unistd.h>

namespace SchoolFileVersions {

namespace {

QString g_root;

// A version's name: when its state was written (UTC, to the millisecond), then the start of
// its bytes' hash, so that names sort by time and equal bytes are known without reading them.
const QString timeFormat = QStringLiteral("yyyyMMdd'T'HHmmsszzz");
// The pattern in versionName expects the same number of digits; change both together, or list no
// longer finds the versions.
constexpr int hashDigits = 16;
const QString partialPrefix = QStringLiteral(".part-");

const QRegularExpression& versionName()
{
    // Partial files do not match this pattern, so list never offers an unfinished copy.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{8}T\\d{9})-([0-9a-f]{16})\\.dprc$"));
    return pattern;
}

QString versionFileName(const QDateTime& time, const QByteArray& hash)
{
    // For example, 5 March 2024, 14:07:09.250 UTC begins the name with 20240305T140709250.
    return time.toUTC().toString(timeFormat) + QLatin1Char('-') + QString::fromLatin1(hash.toHex().left(hashDigits))
        + QStringLiteral(".dprc");
}

QString hashOfName(const QString& path)
{
    return versionName().match(QFileInfo(path).fileName()).captured(2);
}

// The folders may hold a school's personal data: only the user reads them.
bool makePrivateFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    // Set on the root rather than on the single folder: whoever may not enter the root cannot
    // reach the folders beneath it.
    QFile::setPermissions(g_root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

struct Copied
{
    bool ok = false;
    QByteArray hash;
};

// Hashes the same blocks it writes, so the hash belongs to the copy even if the source changes
// meanwhile.
Copied copyWhole(const QString& source, QFile& target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 read = input.read(block.data(), block.size());
        if (read < 0)
            return {};
        if (read == 0)
            break;
        hash.addData(QByteArrayView(block.constData(), read));
        if (target.write(block.constData(), read) != read)
            return {};
    }
    // flush hands Qt's buffer to the system and fsync waits for the disk; both come before the
    // rename, so that a final name does not stand for unwritten data.
    if (!target.flush() || ::fsync(target.handle()) != 0)
        return {};
    return {true, hash.result()};
}

// What a save killed while keeping a version left behind.
void removeStalePartials(const QDir& folder, const QDateTime& now)
{
    const auto partials
        = folder.entryInfoList({partialPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& partial : partials) {
        // A younger partial may belong to another process that is still copying.
        if (partial.lastModified().secsTo(now) > 3600)
            QFile::remove(partial.filePath());
    }
}

} // namespace

void setRoot(const QString& folder)
{
    g_root = folder;
}

QString root()
{
    return g_root;
}

QString folderFor(const QString& schoolFile)
{
    if (g_root.isEmpty())
        return {};
    const QFileInfo file(schoolFile);
    // Resolving links lets different paths to one file share a folder. The result is empty for a
    // missing file, which then goes by its cleaned absolute path.
    const QString canonical = file.canonicalFilePath();
    const QString path = canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical;
    // Versions are found only through this name; deriving it differently would leave those already
    // kept out of reach.
    const QByteArray id = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QDir(g_root).filePath(QString::fromLatin1(id));
}

std::vector<Version> list(const QString& schoolFile)
{
    const QString folder = folderFor(schoolFile);
    if (folder.isEmpty())
        return {};
    std::vector<Version> versions;
    const auto names = QDir(folder).entryList(QDir::Files);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = versionName().match(name);
        if (!match.hasMatch())
            continue;
        QDateTime time = QDateTime::fromString(match.captured(1), timeFormat);
        // The digits are UTC but were parsed as local time; this changes the zone and leaves the
        // digits as they are.
        time.setTimeZone(QTimeZone::utc());
        // The pattern checks only for digits, so a name with month 13 gets this far and is dropped
        // here.
        if (time.isValid())
            versions.push_back({QDir(folder).filePath(name), time.toLocalTime()});
    }
    // Newest first: keep takes the front as the latest version. The path settles equal times.
    std::sort(versions.begin(), versions.end(),
              [](const Version& a, const Version& b) { return a.time != b.time ? a.time > b.time : a.path > b.path; });
    return versions;
}

std::vector<Version> expired(std::vector<Version> versions, const QDateTime& now)
{
    std::stable_sort(versions.begin(), versions.end(),
                     [](const Version& a, const Version& b) { return a.time > b.time; });
    const QDate oldestDay = now.toLocalTime().date().addDays(-keptDays);
    std::set<QDate> daysKept;
    std::vector<Version> gone;
    for (std::size_t i = 0; i < versions.size(); ++i) {
        const QDate day = versions[i].time.toLocalTime().date();
        // The newest keptLatest versions stay whatever their age. Beyond them, a day within the
        // limit keeps only its newest version, and none if one of the latest already stands for
        // it: of three older versions from one such free day, the first stays and two go.
        if (i < std::size_t(keptLatest) || (day >= oldestDay && !daysKept.contains(day)))
            daysKept.insert(day);
        else
            gone.push_back(versions[i]);
    }
    return gone;
}

bool keep(const QString& schoolFile, const QDateTime& now)
{
    const QString folder = folderFor(schoolFile);
    const QFileInfo replaced(schoolFile);
    // Nothing to keep is no failure, as when a school file is saved for the first time.
    if (folder.isEmpty() || !replaced.isFile())
        return true;
    if (!makePrivateFolder(folder))
        return false;
    const QDir dir(folder);
    removeStalePartials(dir, now);

    const QString partialPath
        = dir.filePath(partialPrefix + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
                       + QString::number(QRandomGenerator::global()->generate64(), 16));
    QFile partial(partialPath);
    if (!partial.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const Copied copied = copyWhole(schoolFile, partial);
    partial.close();
    const std::vector<Version> before = list(schoolFile);
    // The version bears the time its content was last modified, not the time of this save.
    const QString name = versionFileName(replaced.lastModified(), copied.hash);
    // Only the newest version is compared by hash: saving the same bytes twice adds nothing, but
    // after states A and B a return to A is kept again, unless that very name exists.
    const bool alreadyKept
        = copied.ok && ((!before.empty() && hashOfName(before.front().path) == hashOfName(name)) || dir.exists(name));
    // A duplicate still returns true, since its content is already kept.
    if (!copied.ok || alreadyKept) {
        QFile::remove(partialPath);
        return copied.ok;
    }
    // The rename is atomic: a version is there whole, or not at all.
    if (std::rename(QFile::encodeName(partialPath).constData(), QFile::encodeName(dir.filePath(name)).constData())
        != 0) {
        QFile::remove(partialPath);
        return false;
    }
    // The list is read again so that the new version counts; older ones go only once it is in
    // place.
    for (const Version& version : expired(list(schoolFile), now))
        QFile::remove(version.path);
    return true;
}

} // namespace SchoolFileVersions
