#include "app/appglobals.h"
#include "db/schoolschema.h"
#include "db/sharedrecordset.h"
#include "main/cpelorindlg.h"
#include "main/mainmessages.h"
#include "main/schoolfilename.h"
#include "res/resourceids.h"
#include "storage/schoolfile.h"
#include "ui/usermessages.h"

#include <QFile>
#include <QLineEdit>

namespace {

const int detailFields[] = {1009, 1010, 1011, 1012};

} // namespace

void CPelorinDlg::OnConfirm()
{
    // Locked details are unlocked first: they can only be filled in once they are editable.
    if (m_nSchoolState % 2 != 0) {
        setControlText(GetDlgItem(IDOK), QStringLiteral("Հաստատել"));
        enableControls({1009, 1010, 1011, 1012}, true);
        ++m_nSchoolState;
        return;
    }
    for (const int id : detailFields) {
        if (item<QLineEdit>(id)->text().isEmpty()) {
            showMessage(MainMessage::fillEmptyFields);
            GetDlgItem(id)->setFocus();
            return;
        }
    }

    const QString fileName = BuildSchoolFileName(*this);
    if (m_nSchoolState == 0 && QFile::exists(fileName)) {
        showMessage(MainMessage::schoolFileExists(fileName));
        for (const int id : detailFields)
            item<QLineEdit>(id)->clear();
        OnNew();
        return;
    }

    Recordset& recordset = SharedRecordset();
    recordset.Open("SELECT * FROM Schools Where School_ID=" + g_strSchoolId, g_szConnection);
    recordset.MoveFirst();
    for (const int id : detailFields) {
        recordset.SetField(id - 1005, item<QLineEdit>(id)->text());
        GetDlgItem(id)->setEnabled(false);
    }
    recordset.Update();
    recordset.Close();
    enableControls({1014, 1016, 1015}, true);
    setControlText(GetDlgItem(IDOK), QStringLiteral("Խմբագրել"));

    if (m_nSchoolState == 0) {
        ReleaseRecordset();
        const SchoolFileResult saved = SaveSchoolFile(fileName);
        if (!saved) {
            // Nothing was created: the details stay editable for another try.
            showMessage(MainMessage::schoolFileNotSaved(fileName));
            enableControls({1014, 1016, 1015}, false);
            enableControls({1009, 1010, 1011, 1012}, true);
            setControlText(GetDlgItem(IDOK), QStringLiteral("Հաստատել"));
            RenewRecordset();
            return;
        }
        g_szSchoolFile = fileName;
        showMessage(MainMessage::schoolFileCreated(fileName));
        if (!OpenSchoolFile(fileName, checkSchoolSchema))
            showMessage(MainMessage::schoolFileNotOpened(fileName));
        RenewRecordset();
    }
    ++m_nSchoolState;
}
