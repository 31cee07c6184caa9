#include "app/appglobals.h"
#include "db/conversion.h"
#include "db/databaseerror.h"
#include "db/schoolschema.h"
#include "db/sharedrecordset.h"
#include "main/cmyfiledialog.h"
#include "main/cpelorindlg.h"
#include "main/helpwindow.h"
#include "main/mainmessages.h"
#include "main/schooldetails.h"
#include "main/schoolfileautosave.h"
#include "main/schoolqueries.h"
#include "res/maindialogids.h"
#include "res/resourceids.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "ui/dropdownlist.h"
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

StoredChoice readStoredChoice()
{
    Recordset& recordset = SharedRecordset();
    recordset.Open(storedChoiceSql(), g_szConnection);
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
    SchoolFileResult failure; // why it cannot be used as a school file
    std::optional<StoredChoice> choice; // absent when it is no school file
};

// At start-up the application has unpacked the command line's school file already; unpacking
// it a second time would cost the start-up as much again.
OpenedSchoolFile openSchoolFileWithChoice(const QString& path, bool alreadyUnpacked)
{
    OpenedSchoolFile opened;
    if (!alreadyUnpacked)
        opened.failure = OpenSchoolFile(path, checkSchoolSchema);
    opened.unpacked = opened.failure.ok();
    if (!opened.unpacked)
        return opened;
    RenewRecordset();
    try {
        opened.choice = readStoredChoice();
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
    if (g_szSchoolFile.isEmpty())
        return true;
    const SchoolFileResult saved = SaveSchoolFile(g_szSchoolFile);
    if (saved) {
        m_autosave->forgetPending();
        return true;
    }
    showFailure(MainMessage::schoolFileNotSaved(g_szSchoolFile, saved));
    RenewRecordset();
    return false;
}

void CPelorinDlg::OnNew()
{
    ReleaseRecordset();
    if (!saveCurrentSchoolFile())
        return;
    g_szSchoolFile.clear();
    if (const SchoolFileResult opened = OpenSchoolFile(g_szTemplateFile, checkSchoolSchema); !opened)
        showFailure(MainMessage::templateNotOpened(g_szTemplateFile, opened));
    RenewRecordset();

    enableControls(kClassButtons, false);
    enableControls(kStudentButtons, false);
    enableControls(kLocationLists, true);
    GetDlgItem(IDOK)->setEnabled(false);
    setConfirmText(QStringLiteral("Հաստատել"));
    g_strStudentId = g_strSchoolId = g_strClassId = QStringLiteral("-1");
    m_cbState->setCurrentIndex(-1);
    m_cbRegion->clear();
    emptySchoolList();
    m_cbState->showPopup();
    FillClassList();
    FillStudents();
    m_nSchoolState = 0;
    m_autosave->forgetPending();
    updateWindowTitle();
}

void CPelorinDlg::OnOpen()
{
    QString previous = g_szSchoolFile;
    QString chosen = g_szSchoolFile;
    if (m_nSchoolState != -1) {
        CMyFileDialog dialog(this, QFileInfo(g_szWorkDir).absolutePath(), QStringLiteral(".dprc"),
                             QStringLiteral("Դպրոցի ֆայլեր (*.dprc)"));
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

    const OpenedSchoolFile opened = openSchoolFileWithChoice(chosen, m_nSchoolState == -1);
    if (!opened.choice) {
        showFailure(MainMessage::schoolFileNotOpened(chosen, opened.failure));
        restoreAfterFailedOpen(previous, opened.unpacked);
        return;
    }
    const StoredChoice& choice = *opened.choice;
    g_szSchoolFile = chosen;
    m_autosave->forgetPending();
    updateWindowTitle();

    m_nSchoolState = 1;
    enableControls(kLocationLists, false);
    enableDetailFields(false);
    enableControls(kStudentButtons, false);
    setConfirmText(QStringLiteral("Խմբագրել"));

    m_cbState->setCurrentIndex(choice.state);
    OnStateChanged();
    m_cbRegion->setCurrentIndex(choice.region);
    OnRegionChanged();
    m_cbSchool->setCurrentIndex(choice.school);
    OnSchoolChanged();
    if (m_cbSchool->currentIndex() < 0)
        startNewChoiceAfterOpen();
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
        m_autosave->forgetPending();
        return;
    }
    if (previous.isEmpty() && !workingDatabaseReplaced) {
        RenewRecordset();
        return;
    }
    g_szSchoolFile.clear();
    OnNew();
}

// The stored choice names no school (the template, or positions out of range): the file stays
// current, and its school is chosen afresh, never shown with another school's details.
void CPelorinDlg::startNewChoiceAfterOpen()
{
    g_strSchoolId = QStringLiteral("-1");
    m_nSchoolState = 0;
    m_cbState->setCurrentIndex(-1);
    m_cbRegion->clear();
    emptySchoolList();
    enableControls(kClassButtons, false);
    enableControls(kLocationLists, true);
    GetDlgItem(IDOK)->setEnabled(false);
    setConfirmText(QStringLiteral("Հաստատել"));
}
