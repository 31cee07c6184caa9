/*
 * Finds the school files, has a pool of threads read them, and passes each result to one Collector
 * on the calling thread, so the target is written from a single thread. Reports pile up in the
 * order files finish reading, and an earlier one is amended when a newer file takes over its
 * school.
 */
#include "collect/collectrun.h"

#include "collect/collectedtables.h"
#include "collect/collectmessages.h"
#include "collect/readerpool.h"
#include "collect/targetconnection.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <map>
#include <sqlite3.h>

void leaveMemoryUncounted()
{
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

QStringList schoolFilesIn(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths) {
        // A path that does not exist also goes this way and is kept in the list.
        if (!QFileInfo(path).isDir()) {
            files.append(QFileInfo(path).absoluteFilePath());
            continue;
        }
        QStringList found;
        QDirIterator it(path, {QStringLiteral("*.dprc")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QFileInfo(it.next()).absoluteFilePath());
        // Directory iteration has no fixed order; sorting gives the same list each time.
        found.sort();
        files.append(found);
    }
    // A file named both directly and through its folder is read once, at its first place.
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
    ReaderPool readers(files, jobs, target.loadsCopyText());
    RunProgress progress {0, files.size(), 0};
    // Where each school's rows came from in this run, so that a school that a newer file
    // replaces later in the run reports the earlier one as superseded.
    std::map<qint64, std::size_t> loaded;
    while (std::optional<SchoolFileContent> content = readers.next()) {
        for (FileReport& report : collector.collect(*content)) {
            if (report.outcome == outcome::collected || report.outcome == outcome::replaced) {
                // If school 12 was loaded by report 0 and again by report 3, report 0 turns
                // superseded and the map then points to 3. Indexes stay valid as the vector grows,
                // where pointers would not.
                if (const auto earlier = loaded.find(report.schoolId); earlier != loaded.end()) {
                    reports[earlier->second].outcome = outcome::superseded;
                    reports[earlier->second].reason = CollectMessage::superseded(report.facts.path);
                }
                loaded[report.schoolId] = reports.size();
            }
            reports.push_back(std::move(report));
        }
        // Counts files, not reports: a file with several schools is one step.
        ++progress.done;
        progress.elapsedSeconds = double(clock.elapsed()) / 1000.0;
        if (onProgress)
            onProgress(progress);
    }
    return reports;
}
