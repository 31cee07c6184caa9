#include "main/recentschoolfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace RecentSchoolFiles {

// Also read before the application object exists: the folder and name are given in full.
QString storePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral(PELORIN_APP_ID "/recent-school-files"));
}

QStringList load()
{
    QFile file(storePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList paths;
    while (!file.atEnd() && paths.size() < MaxCount) {
        QString path = QString::fromUtf8(file.readLine());
        if (path.endsWith(QLatin1Char('\n')))
            path.chop(1);
        if (QFileInfo(path).isAbsolute() && !paths.contains(path))
            paths << path;
    }
    return paths;
}

void remember(const QString& path)
{
    const QString entry = QFileInfo(path).absoluteFilePath();
    // A name that would break the list's lines is not kept.
    if (path.isEmpty() || entry.contains(QLatin1Char('\n')) || entry.contains(QLatin1Char('\r')))
        return;
    QStringList paths = load();
    paths.removeAll(entry);
    paths.prepend(entry);
    while (paths.size() > MaxCount)
        paths.removeLast();

    const QString store = storePath();
    if (!QDir().mkpath(QFileInfo(store).absolutePath()))
        return;
    QSaveFile file(store);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    for (const QString& kept : std::as_const(paths))
        file.write(kept.toUtf8() + '\n');
    // The list is a convenience: a failure to keep it never stops the work.
    file.commit();
}

QString lastExisting()
{
    const QStringList paths = load();
    return !paths.isEmpty() && QFileInfo(paths.first()).isFile() ? paths.first() : QString();
}

} // namespace RecentSchoolFiles
