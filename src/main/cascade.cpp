/*
 * Handles the dependent choice of state, region and school in the main window. Changing a state or
 * region clears everything below it and then fills the next list from the database. Choosing a
 * school records its id, updates the controls and loads its details into the edit fields.
 * m_nSchoolState steers this: at 0 the next list opens by itself and the choice is written to the
 * database, otherwise neither happens.
 */
#include "app/appglobals.h"
#include "db/conversion.h"
#include "db/sharedrecordset.h"
#include "main/cpelorindlg.h"
#include "main/listfill.h"
#include "main/schooldetails.h"
#include "main/schoolqueries.h"
#include "res/maindialogids.h"
#include "res/resourceids.h"
#include "ui/dropdownlist.h"

#include <QLineEdit>

// A school is chosen only under a chosen state and region: what lies below a changed choice goes.
void CPelorinDlg::emptySchoolList()
{
    m_cbSchool->clear();
    for (const SchoolDetailField& field : kSchoolDetailFields)
        item<QLineEdit>(field.id)->clear();
}

void CPelorinDlg::OnStateChanged()
{
    // Clearing comes before the checks, so the early return leaves no regions or schools of the
    // former state behind.
    m_cbRegion->clear();
    emptySchoolList();
    const int selected = m_cbState->currentIndex();
    // An entry whose data is 0 counts as no state, just like an empty selection.
    if (selected < 0 || m_cbState->entryData(selected) == 0)
        return;
    g_strStateId = QString::number(m_cbState->entryData(selected));

    fillListFromQuery(m_cbRegion, regionsOfStateSql(m_cbState->entryData(selected)), QStringLiteral("RegionName"),
                      QStringLiteral("Region_ID"));
    if (m_nSchoolState == 0)
        m_cbRegion->showPopup();
}

void CPelorinDlg::OnRegionChanged()
{
    emptySchoolList();
    const int selected = m_cbRegion->currentIndex();
    if (selected < 0)
        return;
    fillListFromQuery(m_cbSchool, schoolsOfRegionSql(m_cbRegion->entryData(selected)), QStringLiteral("SchoolName"),
                      QStringLiteral("School_ID"));
    if (m_nSchoolState == 0)
        m_cbSchool->showPopup();
}

void CPelorinDlg::OnSchoolChanged()
{
    const int selected = m_cbSchool->currentIndex();
    if (selected < 0)
        return;
    // Set first, because both the stored choice and the details query below read the id from here.
    g_strSchoolId = QString::number(m_cbSchool->entryData(selected));
    GetDlgItem(IDOK)->setEnabled(true);

    Recordset& recordset = SharedRecordset();
    if (m_nSchoolState != 0) {
        enableControls(kClassButtons, true);
    } else {
        // The location lists are locked once the school is chosen in this state, and the detail
        // fields open for typing instead.
        enableControls(kLocationLists, false);
        recordset.Open(storedChoiceSql(), g_szConnection);
        recordset.MoveFirst();
        recordset.SetField(QStringLiteral("ID"), g_strSchoolId);
        // Unlike ID, these three columns take positions in the lists, not ids, so they mean the
        // same choice only while the lists are filled in the same order.
        recordset.SetField(QStringLiteral("StateSel"), QString::number(m_cbState->currentIndex()));
        recordset.SetField(QStringLiteral("RegionSel"), QString::number(m_cbRegion->currentIndex()));
        recordset.SetField(QStringLiteral("SchoolSel"), QString::number(selected));
        recordset.Update();
        recordset.Close();
        enableDetailFields(true);
        GetDlgItem(kSchoolDetailFields.front().id)->setFocus();
    }

    // Reuses the shared recordset, which the branch above has updated and closed by now.
    recordset.Open(schoolDetailsSql(TextToInt(g_strSchoolId)), g_szConnection);
    recordset.MoveFirst();
    for (const SchoolDetailField& detail : kSchoolDetailFields)
        item<QLineEdit>(detail.id)->setText(VariantToText(recordset.Field(QLatin1String(detail.column))));
    recordset.Close();
}
