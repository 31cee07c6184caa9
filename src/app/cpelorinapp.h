#pragma once

#include "app/earlystartup.h"
#include "app/singleinstance.h"
#include "storage/schoolfile.h"
#include "ui/platformtexts.h"

class CPelorinDlg;

#include <QStringList>
#include <future>

// Prepares everything the main window needs, runs it once, and cleans up after it.
class CPelorinApp
{
public:
    // arguments: the program's name followed by its command line, as the system delivers them.
    // templateFile: the template school file, where it is not the installed one.
    explicit CPelorinApp(QStringList arguments, QString templateFile = findTemplateFile());

    // Always false: the process ends when the main window has ended. early: what was started
    // before the window system was up.
    bool InitInstance(EarlyStartup early = {});

    // The text after the program's name: one path, blanks kept.
    static QString commandLineRemainder(const QStringList& arguments);
    // The school file the command line names, double quotes removed; empty for none.
    static QString commandLineSchoolFile(const QStringList& arguments);
    // The school file to start with: the command line's, else the last school while its file
    // exists; empty for the template.
    static QString startupSchoolFile(const QStringList& arguments);
    static QString findTemplateFile();

private:
    bool takeWorkFolder();
    bool finishOpeningStartupFile(CPelorinDlg& dialog);

    ArmenianPlatformTexts m_platformTexts;
    QStringList m_arguments;
    QString m_templateFile;
    SingleInstanceMark m_mark;
    std::future<StartupFileOpening> m_startupFileOpening;
    // The start-up file is the last school, reopened unasked: if it fails, the template follows silently.
    bool m_reopensLastSchool = false;
};
