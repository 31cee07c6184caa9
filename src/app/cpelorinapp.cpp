#include "app/cpelorinapp.h"

#include "app/programfolder.h"
#include "app/sessionrecovery.h"
#include "app/startupmessages.h"
#include "app/terminationrequest.h"
#include "app/workfolderchoice.h"
#include "db/schoolschema.h"
#include "main/cpelorindlg.h"
#include "main/recentschoolfiles.h"
#include "storage/schoolfile.h"
#include "storage/schoolfilefailure.h"
#include "storage/workfolder.h"
#include "ui/cmesage.h"
#include "ui/usermessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

// Only for tests that drive the real program from outside: the named file appears once the
// main window runs.
void announceShownWindowToTests()
{
    const QString readyFile = qEnvironmentVariable("PELORIN_TEST_READY_FILE");
    if (readyFile.isEmpty())
        return;
    QTimer::singleShot(0, [readyFile] {
        QFile ready(readyFile);
        if (!ready.open(QIODevice::WriteOnly))
            qWarning("cannot write %s", qPrintable(readyFile));
    });
}

// Only for tests that drive the real program from outside: every message is written to the
// named file and left unanswered, as with Esc.
void recordMessagesForTests()
{
    const QString logFile = qEnvironmentVariable("PELORIN_TEST_MESSAGE_LOG");
    if (logFile.isEmpty())
        return;
    CMesage::setTestHook([logFile](const CMesage& message) {
        QFile log(logFile);
        if (!log.open(QIODevice::Append) || log.write(message.m_strText.toUtf8() + "\n\x1e\n") < 0)
            qWarning("cannot write %s", qPrintable(logFile));
        return CMesage::Dismissed;
    });
}

} // namespace

CPelorinApp::CPelorinApp(QStringList arguments, QString templateFile)
    : m_arguments(std::move(arguments))
    , m_templateFile(std::move(templateFile))
{
    QCoreApplication::installTranslator(&m_platformTexts);
}

QString CPelorinApp::commandLineRemainder(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

QString CPelorinApp::commandLineSchoolFile(const QStringList& arguments)
{
    return commandLineRemainder(arguments).remove(QLatin1Char('"'));
}

QString CPelorinApp::startupSchoolFile(const QStringList& arguments)
{
    if (!commandLineRemainder(arguments).isEmpty())
        return commandLineSchoolFile(arguments);
    return RecentSchoolFiles::lastExisting();
}

QString CPelorinApp::findTemplateFile()
{
    const QDir programDir(programFolder());
    const QString besideProgram = programDir.filePath(QStringLiteral("new.dprc"));
    const QString installed = programDir.filePath(QStringLiteral("../share/pelorin/new.dprc"));
    if (!QFile::exists(besideProgram) && QFile::exists(installed))
        return QDir::cleanPath(installed);
    return besideProgram;
}

bool CPelorinApp::InitInstance(EarlyStartup early)
{
    if (early.workFolder.isEmpty()) {
        if (!takeWorkFolder())
            return false;
    } else {
        g_szWorkDir = early.workFolder;
        m_mark = std::move(early.mark);
    }
    g_szTemplateFile = m_templateFile;

    QString schoolFile = startupSchoolFile(m_arguments);
    m_reopensLastSchool = commandLineRemainder(m_arguments).isEmpty() && !schoolFile.isEmpty();
    const QString startupFile = schoolFile.isEmpty() ? g_szTemplateFile : schoolFile;
    if (early.opening.valid() && early.startupFile == startupFile) {
        m_startupFileOpening = std::move(early.opening);
    } else {
        if (early.opening.valid()) {
            // Unpacked for a command line that Qt read differently: not the user's work.
            early.opening.wait();
            removeWorkingDatabase();
        }
        const bool workLeftOver = leftOverWorkNeedsUser();
        const RecoveryOutcome recovery = recoverInterruptedSession();
        if (!recovery.goOn)
            return false;
        // Recovered work is what the user goes on with. Work just put aside is not followed by
        // its school shown without it: then the start is on the template, as before.
        if (!recovery.recoveredSchoolFile.isEmpty() || (workLeftOver && m_reopensLastSchool)) {
            schoolFile = recovery.recoveredSchoolFile;
            m_reopensLastSchool = false;
        }
        m_startupFileOpening = openSchoolFileInBackground(schoolFile.isEmpty() ? g_szTemplateFile : schoolFile);
    }

    recordMessagesForTests();
    CPelorinDlg dialog;
    const TerminationRequest termination([&dialog] { dialog.close(); });
    Session& session = dialog.session();
    if (!session.isConnected()) {
        m_startupFileOpening.wait();
        showMessage(StartupMessage::noDatabase);
        return false;
    }
    session.schoolFile = schoolFile;
    if (!schoolFile.isEmpty())
        session.schoolState = SchoolState::FromCommandLine;
    dialog.m_waitForStartupFile = [this, &dialog] {
        if (!finishOpeningStartupFile(dialog))
            return false;
        announceShownWindowToTests();
        return true;
    };
    dialog.DoModal();

    if (session.isConnected()) {
        session.disconnect();
        removeWorkingDatabase();
    }
    return false;
}

// The lock lives in the working folder, so the folder comes first; it touches no file of
// another running copy.
bool CPelorinApp::takeWorkFolder()
{
    const QString workFolder = workFolderPath();
    if (!prepareWorkFolder(workFolder)) {
        showMessage(StartupMessage::noWorkFolder + workFolder);
        return false;
    }
    const QString lockFile = singleInstanceLockPath(workFolder);
    switch (m_mark.acquire(lockFile)) {
    case SingleInstanceMark::Outcome::HeldByAnother:
        showMessage(StartupMessage::otherCopyRuns);
        return false;
    case SingleInstanceMark::Outcome::Failed:
        showMessage(StartupMessage::lockUnusable(lockFile, m_mark.failure()));
        return false;
    case SingleInstanceMark::Outcome::Acquired:
        break;
    }
    g_szWorkDir = workFolder;
    return true;
}

// A start-up file that cannot be opened is reported, and the program starts on the template.
bool CPelorinApp::finishOpeningStartupFile(CPelorinDlg& dialog)
{
    Session& session = dialog.session();
    const StartupFileOpening opening = m_startupFileOpening.get();
    SchoolFileResult opened = opening.result;
    if (opened) {
        dialog.m_startupFileIdentity = opening.identity;
        return true;
    }
    if (session.schoolState == SchoolState::FromCommandLine) {
        if (!m_reopensLastSchool)
            showFailure(StartupMessage::schoolFileUnreadable + session.schoolFile + QLatin1Char('\n')
                        + schoolFileFailureText(opened));
        session.schoolFile.clear();
        session.schoolState = SchoolState::New;
        opened = OpenSchoolFile(g_szTemplateFile, checkSchoolSchema);
        if (opened)
            return true;
    }
    showFailure(StartupMessage::templateUnreadable + g_szTemplateFile + QLatin1Char('\n')
                + schoolFileFailureText(opened));
    return false;
}
