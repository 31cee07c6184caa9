#include "classes/classlistcontroller.h"
#include "db/conversion.h"
#include "db/databaseerror.h"
#include "db/schoolschema.h"
#include "main/cpelorindlg.h"
#include "main/helpwindow.h"
#include "main/locationcascade.h"
#include "main/mainmessages.h"
#include "main/schooldetails.h"
#include "main/schoolfileautosave.h"
#include "main/schoolqueries.h"
#include "main/sharingmessages.h"
#include "res/maindialogids.h"
#include "res/resourceids.h"
#include "session/session.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "students/studentlistcontroller.h"
#include "ui/cmyfiledialog.h"
#include "ui/listview.h"
#include "ui/usermessages.h"

#include <QFileInfo>
#include <optional>

namespace {

struct StoredChoice
{
    int state;
    int region;
    int school;
};

StoredChoice readStoredChoice(Session& session)
{
    Recordset& recordset = session.recordset();
    recordset.Open(storedChoiceSql(), session.connectionString());
    recordset.MoveFirst();
    const StoredChoice choice {TextToInt(StoredText(recordset.Field(QStringLiteral("StateSel")))),
                               TextToInt(StoredText(recordset.Field(QStringLiteral("RegionSel")))),
                               TextToInt(StoredText(recordset.Field(QStringLiteral("SchoolSel"))))};
    recordset.Close();
    return choice;
}

struct OpenedSchoolFile
{
    bool unpacked = false; // the working database was replaced
    SchoolFileResult failure; // why it cannot be used as a school file
    std::optional<StoredChoice> choice; // absent when it is no school file
    FileIdentity identity; // of the school file read
};

// At start-up the application has unpacked the command line's school file already; unpacking
// it a second time would cost the start-up as much again. unpackedAs is what the file was then.
OpenedSchoolFile openSchoolFileWithChoice(Session& session, const QString& path, bool alreadyUnpacked,
                                          const std::optional<FileIdentity>& unpackedAs)
{
    OpenedSchoolFile opened;
    if (!alreadyUnpacked)
        opened.failure = OpenSchoolFile(path, checkSchoolSchema, &opened.identity);
    else
        opened.identity = unpackedAs ? *unpackedAs : identifyFile(path);
    opened.unpacked = opened.failure.ok();
    if (!opened.unpacked)
        return opened;
    session.connect();
    try {
        opened.choice = readStoredChoice(session);
    } catch (const DatabaseError& error) {
        // A database without its stored choice is not one of our school files.
        opened.failure = {SchoolFileError::NotASchoolFile, error.description()};
    }
    return opened;
}

} // namespace

void CPelorinDlg::OnHelp()
{
    showHelp(this);
}

// Saves the working database into the current school file, if any. On failure the user is
// told, the working database stays, and the shared recordset is back.
bool CPelorinDlg::saveCurrentSchoolFile()
{
    m_autosave->finishRunningSave();
    if (m_session.schoolFile.isEmpty())
        return true;
    const std::optional<SchoolFileResult> saved = saveWorkSafely(AfterSave::RemoveWorkingDatabase);
    if (saved && *saved) {
        m_autosave->forgetPending();
        return true;
    }
    if (saved)
        showFailure(MainMessage::schoolFileNotSaved(m_session.schoolFile, *saved));
    m_session.connect();
    return false;
}

void CPelorinDlg::OnNew()
{
    m_session.disconnect();
    if (!saveCurrentSchoolFile())
        return;
    forgetSchoolFile();
    if (const SchoolFileResult opened = OpenSchoolFile(g_szTemplateFile, checkSchoolSchema); !opened)
        showFailure(MainMessage::templateNotOpened(g_szTemplateFile, opened));
    m_session.connect();

    enableControls(kClassButtons, false);
    enableControls(kStudentButtons, false);
    m_cascade->enableLists(true);
    GetDlgItem(IDOK)->setEnabled(false);
    setConfirmText(QStringLiteral("Հաստատել"));
    m_session.forgetChosenSchool();
    m_cascade->startNewChoice(true);
    m_classes->FillClassList();
    m_students->FillStudents();
    m_session.schoolState = SchoolState::New;
    m_autosave->forgetPending();
    updateWindowTitle();
}

void CPelorinDlg::OnNewCommand()
{
    const bool schoolShown = m_session.hasOpenSchool() || !m_session.schoolFile.isEmpty();
    if (schoolShown && !askYesNo(MainMessage::startNewSchool(m_session.schoolFile)))
        return;
    OnNew();
}

void CPelorinDlg::OnOpen()
{
    if (m_session.schoolState == SchoolState::FromCommandLine) {
        m_session.disconnect();
        showOpenedSchoolFile(m_session.schoolFile, QString(), true);
        return;
    }
    CMyFileDialog dialog(this, QFileInfo(g_szWorkDir).absolutePath(), QString(),
                         QStringLiteral("Դպրոցի ֆայլեր (*.dprc)"));
    dialog.m_bOpen = true;
    if (dialog.DoModal() != IDOK)
        return;
    openChosenSchoolFile(dialog.GetPathName());
}

void CPelorinDlg::OnOpenRecent(const QString& path)
{
    openChosenSchoolFile(path);
}

// The current school file is saved before the chosen one replaces it.
void CPelorinDlg::openChosenSchoolFile(const QString& chosen)
{
    const QString previous = m_session.schoolFile;
    m_session.disconnect();
    if (!saveCurrentSchoolFile())
        return;
    showOpenedSchoolFile(chosen, previous, false);
}

// The school file is opened under its lock; the lock of the school file before it is let go
// once it is open.
void CPelorinDlg::showOpenedSchoolFile(const QString& chosenFile, const QString& previous, bool alreadyUnpacked)
{
    QString chosen = chosenFile;
    std::unique_ptr<SchoolFileLock> lock;
    QString unwritable;
    const LockChoice lockChoice = lockForOpening(chosen, lock, unwritable);
    if (lockChoice == LockChoice::Cancel) {
        restoreAfterFailedOpen(previous, alreadyUnpacked);
        return;
    }
    // A copy opened in its place was never unpacked.
    const OpenedSchoolFile opened
        = openSchoolFileWithChoice(m_session, chosen, alreadyUnpacked && chosen == chosenFile, m_startupFileIdentity);
    if (!opened.choice) {
        showFailure(MainMessage::schoolFileNotOpened(chosen, opened.failure));
        restoreAfterFailedOpen(previous, opened.unpacked);
        return;
    }
    const StoredChoice& choice = *opened.choice;
    if (lock)
        m_lock = std::move(lock);
    else if (!m_lock->holds(chosen))
        m_lock->release();
    m_session.schoolFile = chosen;
    m_saveElsewhere = lockChoice == LockChoice::OpenWithoutLock;
    m_autosave->holdSaves(m_saveElsewhere);
    m_autosave->schoolFileWritten(chosen, opened.identity);
    m_autosave->forgetPending();
    schoolFileBecameCurrent();
    if (m_saveElsewhere)
        showMessage(SharingMessage::folderReadOnly(chosen, unwritable));

    m_session.schoolState = SchoolState::Confirmed;
    m_cascade->enableLists(false);
    enableDetailFields(*this, false);
    enableControls(kStudentButtons, false);
    setConfirmText(QStringLiteral("Խմբագրել"));

    m_cascade->chooseStored(choice.state, choice.region, choice.school);
    if (!m_cascade->hasChosenSchool())
        startNewChoiceAfterOpen();
    m_classes->FillClassList();
    m_students->list()->deleteAllItems();
}

// The school that was open before stays open. Without one, the working database is kept when
// it was not replaced, else a new school is started afresh.
void CPelorinDlg::restoreAfterFailedOpen(const QString& previous, bool workingDatabaseReplaced)
{
    m_session.disconnect();
    FileIdentity identity;
    if (!previous.isEmpty() && OpenSchoolFile(previous, checkSchoolSchema, &identity)) {
        m_session.connect();
        m_autosave->schoolFileWritten(previous, identity);
        m_autosave->forgetPending();
        return;
    }
    if (previous.isEmpty() && !workingDatabaseReplaced) {
        m_session.connect();
        return;
    }
    forgetSchoolFile();
    OnNew();
}

// The stored choice names no school (the template, or positions out of range): the file stays
// current, and its school is chosen afresh, never shown with another school's details.
void CPelorinDlg::startNewChoiceAfterOpen()
{
    m_session.schoolId = -1;
    m_session.schoolState = SchoolState::New;
    m_cascade->startNewChoice(false);
    enableControls(kClassButtons, false);
    m_cascade->enableLists(true);
    GetDlgItem(IDOK)->setEnabled(false);
    setConfirmText(QStringLiteral("Հաստատել"));
}
