#include "app/appglobals.h"
#include "db/sharedrecordset.h"
#include "main/cpelorindlg.h"
#include "res/resourceids.h"
#include "students/cstudent.h"
#include "students/studentmessages.h"
#include "students/studentqueries.h"
#include "ui/listview.h"
#include "ui/usermessages.h"

namespace {

void selectRow(ListView* list, int row)
{
    list->setFocus();
    list->setItemState(row, ListView::Selected, ListView::Selected);
    list->setSelectionMark(row);
    if (row >= 0 && row < list->itemCount())
        list->scrollToItem(list->item(row, 0));
}

int rowOfStudent(const ListView* list, int studentId)
{
    for (int row = 0; row < list->itemCount(); ++row) {
        if (list->itemData(row) == studentId)
            return row;
    }
    return -1;
}

} // namespace

void CPelorinDlg::OnAddStudent()
{
    CStudent editor;
    const int classRow = m_listClasses->selectionMark();
    if (classRow == -1)
        return;
    g_strClassId = QString::asprintf("%d", m_listClasses->itemData(classRow));
    g_strClassNumber = m_listClasses->itemText(classRow, 0);
    int result = IDCANCEL;
    do {
        result = editor.DoModal();
        FillStudents();
        m_listClasses->setFocus();
    } while (result == IDOK);
}

void CPelorinDlg::OnEditStudent()
{
    CStudent editor;
    editor.m_bEdit = true;
    const int row = m_listStudents->selectionMark();
    if (row == -1)
        return;
    const int studentId = m_listStudents->itemData(row);
    g_strStudentId = QString::asprintf("%d", studentId);
    editor.DoModal();
    FillStudents();
    // The changed student may sort elsewhere: select that student, not whoever took the row.
    selectRow(m_listStudents, rowOfStudent(m_listStudents, studentId));
}

void CPelorinDlg::OnDblClkStudents()
{
    OnEditStudent();
}

void CPelorinDlg::OnDeleteStudent()
{
    const int row = m_listStudents->selectionMark();
    if (row == -1)
        return;
    if (!askYesNo(StudentMessage::removeStudent)) {
        selectRow(m_listStudents, row);
        return;
    }
    SharedRecordset().Open(deleteStudentSql(m_listStudents->itemData(row)), g_szConnection);
    FillStudents();
    m_listClasses->setFocus();
}
