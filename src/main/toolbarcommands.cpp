#include "app/appglobals.h"
#include "db/conversion.h"
#include "db/databaseerror.h"
#include "db/schoolschema.h"
#include "db/sharedrecordset.h"
#include "main/cmyfiledialog.h"
#include "main/cpelorindlg.h"
#include "main/mainmessages.h"
#include "res/resourceids.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "ui/dropdownlist.h"
#include "ui/listview.h"
#include "ui/usermessages.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <optional>

namespace {

struct StoredChoice
{
    int state;
    int region;
    int school;
};

StoredChoice readStoredChoice()
{
    Recordset& recordset = SharedRecordset();
    recordset.Open(QStringLiteral("SELECT * FROM Sel"), g_szConnection);
    recordset.MoveFirst();
    const StoredChoice choice {TextToInt(VariantToText(recordset.Field(QStringLiteral("StateSel")))),
                               TextToInt(VariantToText(recordset.Field(QStringLiteral("RegionSel")))),
                               TextToInt(VariantToText(recordset.Field(QStringLiteral("SchoolSel"))))};
    recordset.Close();
    return choice;
}

struct OpenedSchoolFile
{
    bool unpacked = false; // the working database was replaced
    std::optional<StoredChoice> choice; // absent when it is no school file
};

OpenedSchoolFile openSchoolFileWithChoice(const QString& path)
{
    OpenedSchoolFile opened;
    opened.unpacked = OpenSchoolFile(path, checkSchoolSchema).ok();
    if (!opened.unpacked)
        return opened;
    RenewRecordset();
    try {
        opened.choice = readStoredChoice();
    } catch (const DatabaseError&) {
    } catch (const ConversionError&) {
    }
    return opened;
}

} // namespace

void CPelorinDlg::OnHelp()
{
    const QString helpFile = QString(g_szTemplateFile).replace(QStringLiteral("new.dprc"), QStringLiteral("help.htm"));
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}

// Saves the working database into the current school file, if any. On failure the user is
// told, the working database stays, and the shared recordset is back.
bool CPelorinDlg::saveCurrentSchoolFile()
{
    if (g_szSchoolFile.isEmpty())
        return true;
    if (SaveSchoolFile(g_szSchoolFile))
        return true;
    showMessage(MainMessage::schoolFileNotSaved(g_szSchoolFile));
    RenewRecordset();
    return false;
}

void CPelorinDlg::OnNew()
{
    ReleaseRecordset();
    if (!saveCurrentSchoolFile())
        return;
    g_szSchoolFile.clear();
    if (!OpenSchoolFile(g_szTemplateFile, checkSchoolSchema))
        showMessage(MainMessage::templateNotOpened(g_szTemplateFile));
    RenewRecordset();

    enableControls({1014, 1015, 1016, 1017, 1018, 1019}, false);
    enableControls({1006, 1007, 1008}, true);
    GetDlgItem(IDOK)->setEnabled(false);
    setControlText(GetDlgItem(IDOK), QStringLiteral("Հաստատել"));
    g_strStudentId = g_strSchoolId = g_strClassId = QStringLiteral("-1");
    for (DropDownList* list : {m_cbState.get(), m_cbRegion.get(), m_cbSchool.get()})
        list->setCurrentIndex(-1);
    m_cbState->showPopup();
    FillClassList();
    FillStudents();
    m_nSchoolState = 0;
}

void CPelorinDlg::OnOpen()
{
    QString previous = g_szSchoolFile;
    QString chosen = g_szSchoolFile;
    if (m_nSchoolState != -1) {
        CMyFileDialog dialog(this, QFileInfo(g_szWorkDir).absolutePath(), QStringLiteral(".dprc"),
                             QStringLiteral("dprc Files (*.dprc)"));
        dialog.m_bOpen = true;
        if (dialog.DoModal() != IDOK)
            return;
        chosen = dialog.GetPathName();
        ReleaseRecordset();
        if (!saveCurrentSchoolFile())
            return;
    } else {
        ReleaseRecordset();
        previous.clear();
    }

    const OpenedSchoolFile opened = openSchoolFileWithChoice(chosen);
    if (!opened.choice) {
        showMessage(MainMessage::schoolFileNotOpened(chosen));
        restoreAfterFailedOpen(previous, opened.unpacked);
        return;
    }
    const StoredChoice& choice = *opened.choice;
    g_szSchoolFile = chosen;

    m_nSchoolState = 1;
    enableControls({1006, 1007, 1008, 1009, 1010, 1011, 1012, 1017, 1018, 1019}, false);
    setControlText(GetDlgItem(IDOK), QStringLiteral("Խմբագրել"));

    m_cbState->setCurrentIndex(choice.state);
    OnStateChanged();
    m_cbRegion->setCurrentIndex(choice.region);
    OnRegionChanged();
    m_cbSchool->setCurrentIndex(choice.school);
    OnSchoolChanged();
    FillClassList();
    m_listStudents->deleteAllItems();
}

// The school that was open before stays open. Without one, the working database is kept when
// it was not replaced, else a new school is started afresh.
void CPelorinDlg::restoreAfterFailedOpen(const QString& previous, bool workingDatabaseReplaced)
{
    ReleaseRecordset();
    if (!previous.isEmpty() && OpenSchoolFile(previous, checkSchoolSchema)) {
        RenewRecordset();
        return;
    }
    if (previous.isEmpty() && !workingDatabaseReplaced) {
        RenewRecordset();
        return;
    }
    g_szSchoolFile.clear();
    OnNew();
}
