#include "app/appglobals.h"
#include "classes/classqueries.h"
#include "db/conversion.h"
#include "db/sharedrecordset.h"
#include "main/cpelorindlg.h"
#include "ui/listview.h"

void CPelorinDlg::FillClassList()
{
    m_listClasses->deleteAllItems();
    // The rows are new: no class is chosen until the user chooses one.
    g_nClassRow = -1;
    g_strClassId = QStringLiteral("-1");
    enableRowCommands();
    Recordset& recordset = SharedRecordset();
    recordset.Open(classListSql(), g_szConnection);
    if (recordset.RecordCount() == 0) {
        recordset.Close();
        g_nListRow = -1;
        return;
    }
    recordset.MoveFirst();
    g_nListRow = 0;
    while (!recordset.IsEOF()) {
        m_listClasses->insertItem(g_nListRow, VariantToText(recordset.Field(QStringLiteral("SubClass_ID"))));
        m_listClasses->setItemData(g_nListRow, TextToInt(VariantToText(recordset.Field(QStringLiteral("Class_ID")))));
        m_listClasses->setItemText(g_nListRow, 1, VariantToText(recordset.Field(QStringLiteral("ClassName"))));
        m_listClasses->setItemText(g_nListRow, 2, VariantToText(recordset.Field(QStringLiteral("ClassTypeName"))));
        recordset.MoveNext();
        ++g_nListRow;
    }
    recordset.Close();
}

void CPelorinDlg::OnClassListItemChanged(int row, int newState)
{
    if (newState == (ListView::Selected | ListView::Focused)) {
        g_nClassRow = row;
        g_strClassId = QString::number(m_listClasses->itemData(row));
        FillStudents();
    } else if (!(newState & ListView::Selected) && m_listClasses->selectionMark() < 0) {
        // The user left no class selected: none is current, and its students go from view.
        g_nClassRow = -1;
        g_strClassId = QStringLiteral("-1");
        FillStudents();
    }
}

// The commands act on the selection mark: keep the last selected class marked while the
// focus is elsewhere.
void CPelorinDlg::OnClassListKillFocus()
{
    m_listClasses->setItemState(g_nClassRow, ListView::Selected, ListView::Selected);
    m_listClasses->setSelectionMark(g_nClassRow);
}

void CPelorinDlg::OnClassListSetFocus()
{
    OnClassListKillFocus();
    enableRowCommands();
}
