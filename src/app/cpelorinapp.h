#pragma once

#include "app/singleinstance.h"
#include "ui/platformtexts.h"

#include <QStringList>

// Prepares everything the main window needs, runs it once, and cleans up after it.
class CPelorinApp
{
public:
    // arguments: the program's name followed by its command line, as the system delivers them.
    explicit CPelorinApp(QStringList arguments);

    // Always false: the process ends when the main window has ended.
    bool InitInstance();

    // The text after the program's name, double quotes removed: one path, blanks kept.
    static QString commandLineRemainder(const QStringList& arguments);
    static QString findTemplateFile();

private:
    bool openStartupFile(int& schoolState);

    ArmenianPlatformTexts m_platformTexts;
    QStringList m_arguments;
    SingleInstanceMark m_mark;
};
