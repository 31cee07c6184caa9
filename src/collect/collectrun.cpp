#include "collect/collectrun.h"

#include "collect/readerpool.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

QStringList schoolFilesIn(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths) {
        if (!QFileInfo(path).isDir()) {
            files.append(QFileInfo(path).absoluteFilePath());
            continue;
        }
        QStringList found;
        QDirIterator it(path, {QStringLiteral("*.dprc")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QFileInfo(it.next()).absoluteFilePath());
        found.sort();
        files.append(found);
    }
    files.removeDuplicates();
    return files;
}

std::vector<FileReport> collectSchoolFiles(TargetConnection& target, const QStringList& files, int jobs,
                                           const std::function<void(const RunProgress&)>& onProgress)
{
    QElapsedTimer clock;
    clock.start();
    Collector collector(target);
    std::vector<FileReport> reports;
    ReaderPool readers(files, jobs);
    RunProgress progress {0, files.size(), 0};
    while (std::optional<SchoolFileContent> content = readers.next()) {
        for (FileReport& report : collector.collect(*content))
            reports.push_back(std::move(report));
        ++progress.done;
        progress.elapsedSeconds = double(clock.elapsed()) / 1000.0;
        if (onProgress)
            onProgress(progress);
    }
    return reports;
}
