#include "app/appglobals.h"
#include "db/conversion.h"
#include "db/schoolschema.h"
#include "db/sharedrecordset.h"
#include "main/cpelorindlg.h"
#include "main/mainmessages.h"
#include "main/schooldetails.h"
#include "main/schoolfilename.h"
#include "main/schoolqueries.h"
#include "res/resourceids.h"
#include "storage/schoolfile.h"
#include "ui/usermessages.h"

#include <QFile>
#include <QLineEdit>

void CPelorinDlg::OnConfirm()
{
    // Locked details are unlocked first: they can only be filled in once they are editable.
    if (m_nSchoolState % 2 != 0) {
        setConfirmText(QStringLiteral("Հաստատել"));
        enableDetailFields(true);
        ++m_nSchoolState;
        return;
    }
    for (const SchoolDetailField& field : kSchoolDetailFields) {
        if (item<QLineEdit>(field.id)->text().isEmpty()) {
            showMessage(MainMessage::fillEmptyFields);
            GetDlgItem(field.id)->setFocus();
            return;
        }
    }

    const QString fileName = BuildSchoolFileName(*this);
    if (m_nSchoolState == 0 && QFile::exists(fileName)) {
        showMessage(MainMessage::schoolFileExists(fileName));
        for (const SchoolDetailField& field : kSchoolDetailFields)
            item<QLineEdit>(field.id)->clear();
        OnNew();
        return;
    }

    Recordset& recordset = SharedRecordset();
    recordset.Open(schoolRowSql(TextToInt(g_strSchoolId)), g_szConnection);
    recordset.MoveFirst();
    for (const SchoolDetailField& field : kSchoolDetailFields)
        recordset.SetField(field.position, item<QLineEdit>(field.id)->text());
    enableDetailFields(false);
    recordset.Update();
    recordset.Close();
    enableControls(kClassButtons, true);
    enableRowCommands();
    setConfirmText(QStringLiteral("Խմբագրել"));

    if (m_nSchoolState == 0) {
        ReleaseRecordset();
        const SchoolFileResult saved = SaveSchoolFile(fileName);
        if (!saved) {
            // Nothing was created: the details stay editable for another try.
            showFailure(MainMessage::schoolFileNotSaved(fileName, saved));
            enableControls(kClassButtons, false);
            enableDetailFields(true);
            setConfirmText(QStringLiteral("Հաստատել"));
            RenewRecordset();
            return;
        }
        g_szSchoolFile = fileName;
        showMessage(MainMessage::schoolFileCreated(fileName));
        if (const SchoolFileResult opened = OpenSchoolFile(fileName, checkSchoolSchema); !opened)
            showFailure(MainMessage::schoolFileNotOpened(fileName, opened));
        RenewRecordset();
    }
    ++m_nSchoolState;
}
