#include "db/schoolschema.h"
#include "main/cpelorindlg.h"
#include "main/mainmessages.h"
#include "main/schoolfileautosave.h"
#include "main/versionsdialog.h"
#include "storage/schoolfile.h"
#include "ui/usermessages.h"

void CPelorinDlg::OnVersions()
{
    if (m_session.schoolFile.isEmpty()) {
        showMessage(MainMessage::versionsNeedSchoolFile);
        return;
    }
    VersionsDialog dialog(
        m_session.schoolFile,
        [this](const SchoolFileVersions::Version& version) { return restoreVersion(version.path, version.time); },
        this);
    dialog.exec();
}

// The work of the moment is saved first, so that it is the version that the restore replaces:
// restoring is itself a save, and can be taken back as one.
bool CPelorinDlg::restoreVersion(const QString& path, const QDateTime& time)
{
    const QString schoolFile = m_session.schoolFile;
    const QString timeText = VersionsDialog::timeText(time);
    if (!askYesNo(MainMessage::restoreVersion(schoolFile, timeText)))
        return false;
    m_session.disconnect();
    if (!saveCurrentSchoolFile())
        return false;
    if (const SchoolFileResult opened = OpenSchoolFile(path, checkSchoolSchema); !opened) {
        showFailure(MainMessage::versionNotRestored(timeText, opened));
        restoreAfterFailedOpen(schoolFile, true);
        return false;
    }
    if (const SchoolFileResult saved = SaveSchoolFile(schoolFile); !saved) {
        showFailure(MainMessage::schoolFileNotSaved(schoolFile, saved));
        restoreAfterFailedOpen(schoolFile, true);
        return false;
    }
    showOpenedSchoolFile(schoolFile, schoolFile, false);
    return true;
}
