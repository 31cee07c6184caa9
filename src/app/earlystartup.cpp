#include "app/earlystartup.h"

#include "app/cpelorinapp.h"
#include "app/sessionrecovery.h"
#include "app/workfolderchoice.h"
#include "db/schoolschema.h"
#include "storage/workfolder.h"

#include <QThread>
#include <algorithm>

EarlyStartup startBeforeWindows(const QStringList& arguments, const QString& templateFile)
{
    EarlyStartup early;
    const bool hasOption = std::any_of(arguments.begin() + std::min<qsizetype>(1, arguments.size()), arguments.end(),
                                       [](const QString& argument) { return argument.startsWith(QLatin1Char('-')); });
    if (hasOption)
        return early;
    const QString workFolder = workFolderPath();
    if (!prepareWorkFolder(workFolder)
        || early.mark.acquire(singleInstanceLockPath(workFolder)) != SingleInstanceMark::Outcome::Acquired)
        return early;
    early.workFolder = workFolder;
    g_szWorkDir = workFolder;
    g_szTemplateFile = templateFile;
    if (leftOverWorkNeedsUser())
        return early;
    // With no unsaved work left, recovery only tidies up and asks nothing.
    recoverInterruptedSession();
    const QString schoolFile = CPelorinApp::startupSchoolFile(arguments);
    early.startupFile = schoolFile.isEmpty() ? templateFile : schoolFile;
    early.opening = openSchoolFileInBackground(early.startupFile);
    return early;
}

std::future<StartupFileOpening> openSchoolFileInBackground(const QString& path)
{
    // The first thread that makes a Qt object is taken for the main thread, and QApplication
    // must be made in it: this thread comes before the unpacking one.
    QThread::currentThread();
    return std::async(std::launch::async, [path] {
        StartupFileOpening opening;
        opening.result = OpenSchoolFile(path, checkSchoolSchema, &opening.identity);
        return opening;
    });
}
