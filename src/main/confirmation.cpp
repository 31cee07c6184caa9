/*
 * Handles the confirm button, which either unlocks confirmed details or checks them and stores
 * them. The details go from the edit fields into the school's row of the working database. For a
 * new school the database is then saved as a school file, which becomes the current one with its
 * lock and autosave. The state becomes Confirmed only at the very end, so each early return after
 * the checks leaves the school unconfirmed.
 */
#include "db/schoolschema.h"
#include "main/cpelorindlg.h"
#include "main/mainmessages.h"
#include "main/schooldetails.h"
#include "main/schoolfileautosave.h"
#include "main/schoolfilename.h"
#include "main/schoolqueries.h"
#include "res/resourceids.h"
#include "storage/schoolfile.h"
#include "ui/dialogbuilder.h"
#include "ui/fieldcharacters.h"
#include "ui/usermessages.h"

#include <QFile>
#include <QLineEdit>

void CPelorinDlg::OnConfirm()
{
    // Locked details are unlocked first: they can only be filled in once they are editable.
    if (m_session.schoolState == SchoolState::Confirmed) {
        setConfirmText(QStringLiteral("Հաստատել"));
        enableDetailFields(*this, true);
        m_session.schoolState = SchoolState::Editing;
        return;
    }
    // All fields are checked for emptiness before the text of one is examined; the first empty one
    // gets the focus.
    for (const SchoolDetailField& field : kSchoolDetailFields) {
        if (item<QLineEdit>(field.id)->text().isEmpty()) {
            showMessage(MainMessage::fillEmptyFields);
            GetDlgItem(field.id)->setFocus();
            return;
        }
    }
    // Details read from a school file were never typed here: they take the same characters and length.
    for (const SchoolDetailField& field : kSchoolDetailFields) {
        auto* const edit = item<QLineEdit>(field.id);
        const FieldRefusal refusal
            = checkFieldText(controlText(GetDlgItem(field.labelId)), edit->text(), field.allowed, field.maxLength);
        if (refusal.refused()) {
            showMessage(refusal.reason);
            edit->setFocus();
            // The refused part is selected, so typing replaces it: position 3 with length 1 marks
            // the fourth character.
            edit->setSelection(int(refusal.position), int(refusal.length));
            return;
        }
    }

    const QString fileName = BuildSchoolFileName(*this);
    // Only a new school gets a file here. In the other states the row is updated and the file is
    // left to later saving.
    const bool newSchool = m_session.schoolState == SchoolState::New;
    if (newSchool && QFile::exists(fileName)) {
        showMessage(MainMessage::schoolFileExists(fileName));
        for (const SchoolDetailField& field : kSchoolDetailFields)
            item<QLineEdit>(field.id)->clear();
        OnNew();
        return;
    }

    Recordset& recordset = m_session.recordset();
    recordset.Open(schoolRowSql(m_session.schoolId), m_session.connectionString());
    recordset.MoveFirst();
    for (const SchoolDetailField& field : kSchoolDetailFields)
        recordset.SetField(field.position, item<QLineEdit>(field.id)->text());
    enableDetailFields(*this, false);
    recordset.Update();
    recordset.Close();
    enableControls(kClassButtons, true);
    enableRowCommands();
    setConfirmText(QStringLiteral("Խմբագրել"));

    if (newSchool) {
        // The session lets go of the database while the file is saved and read back. Both ways out
        // of this block connect it again, since later commands need the connection.
        m_session.disconnect();
        const SchoolFileResult saved = SaveSchoolFile(fileName);
        if (!saved) {
            // Nothing was created: the details stay editable for another try.
            showFailure(MainMessage::schoolFileNotSaved(fileName, saved));
            // Undoes the enabling and locking done above. The state is still New, so the next
            // confirm checks the fields again and makes another attempt at the file.
            enableControls(kClassButtons, false);
            enableDetailFields(*this, true);
            setConfirmText(QStringLiteral("Հաստատել"));
            m_session.connect();
            return;
        }
        m_session.schoolFile = fileName;
        // Work goes on without a lock when the file's lock can't be taken; the lock object is then
        // released and holds no claim on another file.
        if (m_lock->take(fileName).outcome != SchoolFileLock::Outcome::Taken)
            m_lock->release();
        m_autosave->forgetPending();
        schoolFileBecameCurrent();
        showMessage(MainMessage::schoolFileCreated(fileName));
        // Opening the file just written checks its schema and yields its identity, which the
        // autosave is given. If that fails, the message is shown and the school still counts as
        // confirmed.
        FileIdentity identity;
        if (const SchoolFileResult opened = OpenSchoolFile(fileName, checkSchoolSchema, &identity); !opened)
            showFailure(MainMessage::schoolFileNotOpened(fileName, opened));
        else
            m_autosave->schoolFileWritten(fileName, identity);
        m_session.connect();
    }
    m_session.schoolState = SchoolState::Confirmed;
}
