#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// pelorin-collect [--into TARGET] [--jobs N] [--summary FILE.xlsx] PATH...
struct CollectRequest
{
    QString target = QStringLiteral("collected.sqlite");
    int jobs = 1;
    QString summaryPath;
    QStringList paths;
    bool help = false;
};

// arguments: the program's name followed by its command line; defaultJobs is taken for a missing
// --jobs. The request, or the mistake in mistake.
std::optional<CollectRequest> collectRequest(const QStringList& arguments, int defaultJobs, QString& mistake);

QString collectUsage();
