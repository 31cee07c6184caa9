#include "app/cpelorinapp.h"
#include "app/displaycheck.h"
#include "app/earlystartup.h"
#include "app/informationoptions.h"
#include "app/reportwindowsmodule.h"
#include "main/versionsroot.h"
#include "reports/schoolexport.h"
#include "res/resourceids.h"
#include "storage/schoolfileversions.h"
#include "ui/dialogbuilder.h"
#include "ui/fonts.h"
#include "ui/programstyle.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Answered without a window, so that they work without a display too.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<InformationOption> option = informationOption(arguments))
        return printInformation(informationText(*option, QStringLiteral(PELORIN_VERSION)));
    // Every save of a school file, the headless ones too, first keeps the file it replaces.
    SchoolFileVersions::setRoot(userVersionsRoot());
    if (const std::optional<ExportRequest> request = exportRequest(arguments)) {
        const QCoreApplication application(argc, argv);
        const QString failure = exportSchoolFile(request->schoolFile, request->folder, QDate::currentDate());
        return failure.isEmpty() ? 0 : printFailure(failure);
    }
    if (const std::optional<ImportRequest> request = importRequest(arguments)) {
        const QCoreApplication application(argc, argv);
        const ImportOutcome outcome = importIntoSchoolFile(*request, QDate::currentDate());
        // What was stored stays stored, whether the report of it can be written or not.
        if (!outcome.output.isEmpty())
            printInformation(outcome.output);
        if (!outcome.errors.isEmpty())
            printFailure(outcome.errors.chopped(1));
        return outcome.exitCode;
    }
    if (const QString mistake = commandLineMistake(arguments); !mistake.isEmpty())
        return printUsageError(mistake);
    if (!windowSystemReachable(arguments, QProcessEnvironment::systemEnvironment()))
        return printFailure(noDisplayMessage);

    startFontConfigurationLoad();
    EarlyStartup early = startBeforeWindows(arguments, CPelorinApp::findTemplateFile());
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelorin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELORIN_VERSION));
    // Ties the windows to the installed desktop entry, for its name and icon in the task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral(PELORIN_APP_ID));
    QApplication::setStyle(new ProgramStyle);
    // The main window's Armenian font for every window, the system's file dialog and boxes included.
    QApplication::setFont(templateFont(dialogTemplate(ResourceId::MainDialog)));

    setReportWindowsSource(loadInstalledReportWindows);

    CPelorinApp theApp(QCoreApplication::arguments());
    theApp.InitInstance(std::move(early));
    return 0;
}
