#include "app/cpelorinapp.h"

#include "app/appglobals.h"
#include "app/startupmessages.h"
#include "app/workfolderchoice.h"
#include "db/schoolschema.h"
#include "db/sharedrecordset.h"
#include "main/cpelorindlg.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "ui/usermessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

CPelorinApp::CPelorinApp(QStringList arguments)
    : m_arguments(std::move(arguments))
{
}

QString CPelorinApp::commandLineRemainder(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

QString CPelorinApp::findTemplateFile()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString besideProgram = programDir.filePath(QStringLiteral("new.dprc"));
    const QString installed = programDir.filePath(QStringLiteral("../share/pelorin/new.dprc"));
    if (!QFile::exists(besideProgram) && QFile::exists(installed))
        return QDir::cleanPath(installed);
    return besideProgram;
}

bool CPelorinApp::InitInstance()
{
    if (!m_mark.acquire(singleInstanceLockPath())) {
        showMessage(StartupMessage::otherCopyRuns);
        return false;
    }

    const QString workFolder = workFolderPath();
    if (!prepareWorkFolder(workFolder)) {
        showMessage(StartupMessage::noWorkFolder + workFolder);
        return false;
    }
    g_szWorkDir = workFolder;
    g_szTemplateFile = findTemplateFile();

    CPelorinDlg dialog;
    if (!g_pRecordset) {
        showMessage(StartupMessage::noDatabase);
        return false;
    }

    const QString commandLine = commandLineRemainder(m_arguments);
    if (!commandLine.isEmpty()) {
        g_szSchoolFile = QString(commandLine).remove(QLatin1Char('"'));
        dialog.m_nSchoolState = -1;
    }
    if (openStartupFile(dialog.m_nSchoolState))
        dialog.DoModal();

    if (g_pRecordset) {
        ReleaseRecordset();
        QFile::remove(workingDatabasePath());
    }
    return false;
}

// A start-up file that cannot be opened is reported, and the program starts on the template.
bool CPelorinApp::openStartupFile(int& schoolState)
{
    if (schoolState == -1) {
        if (OpenSchoolFile(g_szSchoolFile, checkSchoolSchema))
            return true;
        showMessage(StartupMessage::schoolFileUnreadable + g_szSchoolFile);
        g_szSchoolFile.clear();
        schoolState = 0;
    }
    if (OpenSchoolFile(g_szTemplateFile, checkSchoolSchema))
        return true;
    showMessage(StartupMessage::templateUnreadable + g_szTemplateFile);
    return false;
}
