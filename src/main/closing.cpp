#include "db/conversion.h"
#include "main/cpelorindlg.h"
#include "main/locationcascade.h"
#include "main/mainmessages.h"
#include "main/schooldetails.h"
#include "main/schoolfileautosave.h"
#include "main/schoolfilename.h"
#include "main/schoolqueries.h"
#include "res/resourceids.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "ui/databaseerrorreport.h"
#include "ui/usermessages.h"

#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>

// Details typed into editable fields that differ from the school's stored row.
bool CPelorinDlg::hasUnconfirmedDetails()
{
    if (m_session.schoolState == SchoolState::Confirmed || !m_cascade->hasChosenSchool())
        return false;
    Recordset& recordset = m_session.recordset();
    recordset.Open(schoolDetailsSql(m_session.schoolId), m_session.connectionString());
    recordset.MoveFirst();
    bool typed = false;
    for (const SchoolDetailField& field : kSchoolDetailFields)
        typed = typed || item<QLineEdit>(field.id)->text() != StoredText(recordset.Field(QLatin1String(field.column)));
    recordset.Close();
    return typed;
}

void CPelorinDlg::OnClose()
{
    // Typed details are never dropped without asking; an unanswered question keeps the window.
    if (hasUnconfirmedDetails()) {
        switch (askYesNoOrNone(MainMessage::storeTypedDetails)) {
        case Answer::Yes:
            OnConfirm();
            if (m_session.schoolState != SchoolState::Confirmed)
                return; // the confirmation refused or failed, and said why
            break;
        case Answer::No:
            break;
        case Answer::None:
            return;
        }
    }

    m_autosave->finishRunningSave();
    m_session.disconnect();
    const bool current = !m_session.schoolFile.isEmpty();
    // Without a chosen school there is nothing to name a school file after.
    if (!current && !m_cascade->hasChosenSchool()) {
        removeWorkingDatabase();
        EndDialog(IDCANCEL);
        return;
    }
    if (current) {
        // A school file changed on disk or a place that takes no writing asks first; the user may
        // stay. A failed save leaves the working database for recovery at the next start.
        const QString fileName = m_session.schoolFile;
        const std::optional<SchoolFileResult> saved = saveWorkSafely(AfterSave::RemoveWorkingDatabase);
        if (!saved || (!*saved && !askYesNo(MainMessage::closeWithoutSaving(fileName, *saved)))) {
            m_session.connect();
            return;
        }
        m_lock->release();
        EndDialog(IDCANCEL);
        return;
    }
    const QString fileName = BuildSchoolFileName(*this);
    // Unconfirmed work never silently replaces a stored school file.
    if (!QFile::exists(fileName) || askYesNo(MainMessage::replaceExistingFile(fileName))) {
        const SchoolFileResult saved = SaveSchoolFile(fileName);
        if (!saved && !askYesNo(MainMessage::closeWithoutSaving(fileName, saved))) {
            m_session.connect();
            return;
        }
    }
    EndDialog(IDCANCEL);
}

void CPelorinDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    runHandler(this, [this] { OnClose(); });
}

// The Esc key would end the window without saving: the main window ends only through a close request.
void CPelorinDlg::OnCancel() { }
