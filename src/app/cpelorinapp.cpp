#include "app/cpelorinapp.h"

#include "app/appglobals.h"
#include "app/startupmessages.h"
#include "app/workfolderchoice.h"
#include "db/sharedrecordset.h"
#include "main/cpelorindlg.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "ui/cmesage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

void showMessage(CMesage& message, const QString& text)
{
    message.m_strText = text;
    message.DoModal();
}

} // namespace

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
    CMesage message;

    if (!m_mark.acquire(singleInstanceLockPath())) {
        showMessage(message, StartupMessage::otherCopyRuns);
        return false;
    }

    const QString workFolder = workFolderPath();
    if (!prepareWorkFolder(workFolder)) {
        showMessage(message, StartupMessage::noWorkFolder + workFolder);
        return false;
    }
    g_szWorkDir = workFolder;
    g_szTemplateFile = findTemplateFile();

    CPelorinDlg dialog;
    if (!g_pRecordset) {
        showMessage(message, StartupMessage::noDatabase);
        return false;
    }

    const QString commandLine = commandLineRemainder(m_arguments);
    if (!commandLine.isEmpty()) {
        g_szSchoolFile = QString(commandLine).remove(QLatin1Char('"'));
        dialog.m_nSchoolState = -1;
    }
    if (openStartupFile(message, dialog.m_nSchoolState))
        dialog.DoModal();

    if (g_pRecordset) {
        ReleaseRecordset();
        QFile::remove(workingDatabasePath());
    }
    return false;
}

// A start-up file that cannot be opened is reported, and the program starts on the template.
bool CPelorinApp::openStartupFile(CMesage& message, int& schoolState)
{
    if (schoolState == -1) {
        if (OpenSchoolFile(g_szSchoolFile))
            return true;
        showMessage(message, StartupMessage::schoolFileUnreadable + g_szSchoolFile);
        g_szSchoolFile.clear();
        schoolState = 0;
    }
    if (OpenSchoolFile(g_szTemplateFile))
        return true;
    showMessage(message, StartupMessage::templateUnreadable + g_szTemplateFile);
    return false;
}
