#pragma once

#include "collect/collector.h"

#include <QStringList>
#include <functional>
#include <vector>

class TargetConnection;

// Turns off the engine's memory statistics, whose one lock the reading threads and the loading
// one would otherwise share on every allocation. Takes effect only before the engine's first use.
void leaveMemoryUncounted();

// The school files that paths name: a file as given, a folder searched through for *.dprc.
QStringList schoolFilesIn(const QStringList& paths);

struct RunProgress
{
    qsizetype done = 0;
    qsizetype total = 0;
    double elapsedSeconds = 0;
};

// Reads the files on jobs threads and collects each into target as its reading ends.
// Throws TargetError when the target fails.
std::vector<FileReport> collectSchoolFiles(TargetConnection& target, const QStringList& files, int jobs,
                                           const std::function<void(const RunProgress&)>& onProgress);
