#include "app/appglobals.h"
#include "db/sharedrecordset.h"
#include "main/cpelorindlg.h"
#include "main/mainmessages.h"
#include "main/schoolfilename.h"
#include "res/resourceids.h"
#include "storage/schoolfile.h"
#include "ui/databaseerrorreport.h"
#include "ui/usermessages.h"

#include <QCloseEvent>
#include <QFile>

void CPelorinDlg::OnClose()
{
    ReleaseRecordset();
    const bool current = !g_szSchoolFile.isEmpty();
    const QString fileName = current ? g_szSchoolFile : BuildSchoolFileName(*this);
    // Unconfirmed work never silently replaces a stored school file.
    const bool save = current || !QFile::exists(fileName) || askYesNo(MainMessage::replaceExistingFile(fileName));
    if (save) {
        const SchoolFileResult saved = SaveSchoolFile(fileName);
        if (!saved && !askYesNo(MainMessage::closeWithoutSaving(fileName, saved))) {
            RenewRecordset();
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
