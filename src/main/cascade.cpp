#include "app/appglobals.h"
#include "db/conversion.h"
#include "db/sharedrecordset.h"
#include "main/cpelorindlg.h"
#include "main/listfill.h"
#include "res/resourceids.h"
#include "ui/dropdownlist.h"

#include <QLineEdit>

void CPelorinDlg::OnStateChanged()
{
    m_cbRegion->clear();
    const int selected = m_cbState->currentIndex();
    if (selected < 0 || m_cbState->entryData(selected) == 0)
        return;
    g_strStateId = QString::number(m_cbState->entryData(selected));

    fillListFromQuery(m_cbRegion, "SELECT * FROM Regions WHERE STATE_ID=" + g_strStateId + " Order by RegionName",
                      QStringLiteral("RegionName"), QStringLiteral("Region_ID"));
    if (m_nSchoolState == 0)
        m_cbRegion->showPopup();
}

void CPelorinDlg::OnRegionChanged()
{
    m_cbSchool->clear();
    const int selected = m_cbRegion->currentIndex();
    if (selected < 0)
        return;
    const QString regionId = QString::number(m_cbRegion->entryData(selected));

    fillListFromQuery(
        m_cbSchool,
        "SELECT * FROM Regions INNER JOIN Schools ON Regions.Region_ID = Schools.Region_ID WHERE Schools.Region_ID="
            + regionId + " Order by SchoolName",
        QStringLiteral("SchoolName"), QStringLiteral("School_ID"));
    if (m_nSchoolState == 0)
        m_cbSchool->showPopup();
}

void CPelorinDlg::OnSchoolChanged()
{
    const int selected = m_cbSchool->currentIndex();
    if (selected < 0)
        return;
    g_strSchoolId = QString::number(m_cbSchool->entryData(selected));
    GetDlgItem(IDOK)->setEnabled(true);

    Recordset& recordset = SharedRecordset();
    if (m_nSchoolState != 0) {
        enableControls({1014, 1016, 1015}, true);
    } else {
        enableControls({1006, 1007, 1008}, false);
        recordset.Open(QStringLiteral("SELECT * FROM Sel"), g_szConnection);
        recordset.MoveFirst();
        recordset.SetField(QStringLiteral("ID"), g_strSchoolId);
        recordset.SetField(QStringLiteral("StateSel"), QString::number(m_cbState->currentIndex()));
        recordset.SetField(QStringLiteral("RegionSel"), QString::number(m_cbRegion->currentIndex()));
        recordset.SetField(QStringLiteral("SchoolSel"), QString::number(selected));
        recordset.Update();
        recordset.Close();
        enableControls({1009, 1010, 1011, 1012}, true);
        GetDlgItem(1009)->setFocus();
    }

    recordset.Open("SELECT * FROM Schools Where School_ID=  " + g_strSchoolId, g_szConnection);
    recordset.MoveFirst();
    const struct
    {
        int id;
        QString column;
    } details[] = {{1009, QStringLiteral("DirLastName")},
                   {1010, QStringLiteral("DirFirstName")},
                   {1011, QStringLiteral("Email")},
                   {1012, QStringLiteral("SchoolPhone")}};
    for (const auto& detail : details)
        item<QLineEdit>(detail.id)->setText(VariantToText(recordset.Field(detail.column)));
    recordset.Close();
}
