/*
 * Finds the shared library with the report windows, loads it and calls its one entry function to
 * get the interface. Failures come back as a null pointer with a text.
 */
#include "app/reportwindowsmodule.h"

#include "app/programfolder.h"

#include <QDir>
#include <QFile>
#include <QLibrary>

namespace {

const QString moduleFileName = QStringLiteral("pelorin-reportwindows.so");

} // namespace

QStringList reportWindowsModulePlaces(const QString& programFolder)
{
    const QDir folder(programFolder);
    // For /usr/bin the second place is /usr/lib/pelorin.
    return {folder.filePath(moduleFileName),
            QDir::cleanPath(folder.filePath(QStringLiteral("../lib/pelorin/") + moduleFileName))};
}

LoadedReportWindows loadReportWindowsModule(const QStringList& places)
{
    for (const QString& place : places) {
        if (!QFile::exists(place))
            continue;
        // Every symbol bound now: one missing fails here, not in the middle of a command.
        QLibrary module(place);
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        // resolve() loads the library first if needed, so a null entry covers both a failed load
        // and a missing symbol. Later places are not tried then.
        const auto entry = reinterpret_cast<const ReportWindows* (*)()>(module.resolve(reportWindowsEntryName));
        if (!entry)
            return {nullptr, module.errorString()};
        // Destroying the QLibrary object does not unload the library, so the returned pointer
        // stays valid.
        return {entry(), {}};
    }
    return {nullptr, QStringLiteral("the module is not found: ") + places.join(QStringLiteral(", "))};
}

LoadedReportWindows loadInstalledReportWindows()
{
    return loadReportWindowsModule(reportWindowsModulePlaces(programFolder()));
}
