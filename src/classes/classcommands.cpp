/*
 * Connects the class list and its three class buttons to their handlers and carries out adding,
 * deleting and changing a class. A class's number, type and name id travel in the globals
 * g_strClassNumber, g_strClassType and g_strClassNameId: the edit command fills them before its
 * dialog runs, and after IDOK both dialog commands store whatever they hold. Database work goes
 * through the one shared recordset. Each command then rebuilds the list, which clears the chosen
 * class, and refreshes the students last.
 */
#include "app/appglobals.h"
#include "classes/cclasses.h"
#include "classes/classmessages.h"
#include "classes/classqueries.h"
#include "db/conversion.h"
#include "db/sharedrecordset.h"
#include "main/cpelorindlg.h"
#include "res/maindialogids.h"
#include "res/resourceids.h"
#include "ui/handlerconnection.h"
#include "ui/listview.h"
#include "ui/usermessages.h"

#include <QPushButton>

namespace {

// The type and name that are stored for a class, for the editor to open with.
void readStoredClass(int classId)
{
    // The shared recordset is closed again before returning, because the update that follows the
    // dialog opens the same object.
    Recordset& recordset = SharedRecordset();
    recordset.Open(classByIdSql(classId), g_szConnection);
    recordset.MoveFirst();
    g_strClassType = QString::number(TextToInt(VariantToText(recordset.Field(QStringLiteral("ClassType_ID")))));
    g_strClassNameId = QString::number(TextToInt(VariantToText(recordset.Field(QStringLiteral("ClassName_ID")))));
    recordset.Close();
}

} // namespace

void CPelorinDlg::connectClassCommands()
{
    connectHandler(m_listClasses.get(), &ListView::itemStateChanged, this, &CPelorinDlg::OnClassListItemChanged,
                   ClassMessage::studentsNotShown);
    connectHandler(m_listClasses.get(), &ListView::focusLost, this, &CPelorinDlg::OnClassListKillFocus);
    connectHandler(m_listClasses.get(), &ListView::focusGained, this, &CPelorinDlg::OnClassListSetFocus);
    connectHandler(item<QPushButton>(IDC_ADD_CLASS), &QPushButton::clicked, this, &CPelorinDlg::OnAddClass,
                   ClassMessage::notAdded);
    connectHandler(item<QPushButton>(IDC_DELETE_CLASS), &QPushButton::clicked, this, &CPelorinDlg::OnDeleteClass,
                   ClassMessage::notRemoved);
    connectHandler(item<QPushButton>(IDC_EDIT_CLASS), &QPushButton::clicked, this, &CPelorinDlg::OnEditClass,
                   ClassMessage::notChanged);
}

void CPelorinDlg::OnAddClass()
{
    // The new row takes its School_ID from g_strSchoolId, so without an open school there is
    // nothing to attach it to.
    if (!hasOpenSchool())
        return;
    CClasses dialog(true);
    if (dialog.DoModal() != IDOK)
        return;
    Recordset& recordset = SharedRecordset();
    recordset.Open(allClassesSql(), g_szConnection);
    recordset.AddNew();
    recordset.SetField(QStringLiteral("School_ID"), g_strSchoolId);
    recordset.SetField(QStringLiteral("SubClass_ID"), g_strClassNumber);
    recordset.SetField(QStringLiteral("ClassName_ID"), g_strClassNameId);
    recordset.SetField(QStringLiteral("ClassType_ID"), g_strClassType);
    recordset.Update();
    recordset.Close();
    // This resets g_strClassId to -1, so FillStudents must come after it to run with no class
    // chosen.
    FillClassList();
    FillStudents();
}

void CPelorinDlg::OnDeleteClass()
{
    const int mark = chosenClassRow();
    if (mark < 0)
        return;
    if (!askYesNo(ClassMessage::confirmDelete))
        return;
    // The class id is kept only as the row's item data, so it has to be read before FillClassList
    // empties the list.
    SharedRecordset().Open(deleteClassSql(m_listClasses->itemData(mark)), g_szConnection);
    FillClassList();
    FillStudents();
}

void CPelorinDlg::OnEditClass()
{
    const int mark = chosenClassRow();
    if (mark < 0)
        return;
    const int classId = m_listClasses->itemData(mark);
    CClasses dialog(false);
    dialog.m_nClassId = classId;
    g_strClassNumber = m_listClasses->itemText(mark, 0);
    readStoredClass(classId);
    if (dialog.DoModal() != IDOK)
        return;
    SharedRecordset().Open(
        updateClassSql(TextToInt(g_strClassNumber), TextToInt(g_strClassNameId), TextToInt(g_strClassType), classId),
        g_szConnection);
    FillClassList();

    // The changed class stays the selected one, wherever it sorts now.
    const int row = m_listClasses->rowWithData(classId);
    // FillClassList has just set the row and the class id to -1. The row is restored before
    // setFocus because OnClassListSetFocus marks g_nClassRow again and enables the row commands
    // from that mark.
    g_nClassRow = row;
    m_listClasses->setItemState(row, ListView::Selected, ListView::Selected);
    m_listClasses->setSelectionMark(row);
    m_listClasses->setFocus();
    g_strClassId = row >= 0 ? QString::number(classId) : QStringLiteral("-1");
    FillStudents();
}
