/*
 * Adds, changes and removes students from the main window, with the same handlers behind the
 * buttons, the list's menu and keys, and the double click. The handlers pass the chosen class or
 * student on through the g_str globals, set before the editor opens, and afterwards read the list
 * again with FillStudents. That refill deletes the rows, so a student is found again by id and not
 * by row number.
 */
#include "app/appglobals.h"
#include "db/sharedrecordset.h"
#include "main/cpelorindlg.h"
#include "res/maindialogids.h"
#include "res/resourceids.h"
#include "students/cstudent.h"
#include "students/studentmessages.h"
#include "students/studentqueries.h"
#include "ui/contextcommands.h"
#include "ui/handlerconnection.h"
#include "ui/listview.h"
#include "ui/usermessages.h"

#include <QAction>
#include <QPushButton>

namespace {

// A row number outside the list skips only the scrolling; the focus still moves to the list.
void selectRow(ListView* list, int row)
{
    list->setFocus();
    // Marked first: the commands that follow the selection look at the mark.
    list->setSelectionMark(row);
    list->setItemState(row, ListView::Selected, ListView::Selected);
    if (row >= 0 && row < list->itemCount())
        list->scrollToItem(list->item(row, 0));
}

} // namespace

void CPelorinDlg::connectStudentCommands()
{
    connectHandler(m_listStudents.get(), &ListView::itemStateChanged, this, &CPelorinDlg::OnStudentListItemChanged);
    connectHandler(m_listStudents.get(), &ListView::rowDoubleClicked, this, &CPelorinDlg::OnDblClkStudents,
                   StudentMessage::notChanged);
    connectHandler(item<QPushButton>(IDC_ADD_STUDENT), &QPushButton::clicked, this, &CPelorinDlg::OnAddStudent,
                   StudentMessage::notAdded);
    connectHandler(item<QPushButton>(IDC_EDIT_STUDENT), &QPushButton::clicked, this, &CPelorinDlg::OnEditStudent,
                   StudentMessage::notChanged);
    connectHandler(item<QPushButton>(IDC_DELETE_STUDENT), &QPushButton::clicked, this, &CPelorinDlg::OnDeleteStudent,
                   StudentMessage::notRemoved);
    // The same commands where a user looks for them: the list's own menu and keys.
    QAction* const add = addContextCommand(m_listStudents, QStringLiteral("Ավելացնել աշակերտ"), Qt::Key_Insert);
    connectHandler(add, &QAction::triggered, this, &CPelorinDlg::OnAddStudent, StudentMessage::notAdded);
    // Adding needs a chosen class, while changing and removing need a chosen student, so the
    // actions are kept in two groups.
    m_classActions << add;
    QAction* const edit = addContextCommand(m_listStudents, QStringLiteral("Խմբագրել աշակերտի տվյալները"), Qt::Key_F2);
    connectHandler(edit, &QAction::triggered, this, &CPelorinDlg::OnEditStudent, StudentMessage::notChanged);
    QAction* const remove = addContextCommand(m_listStudents, QStringLiteral("Հեռացնել աշակերտին"), Qt::Key_Delete);
    connectHandler(remove, &QAction::triggered, this, &CPelorinDlg::OnDeleteStudent, StudentMessage::notRemoved);
    m_studentActions << edit << remove;
}

void CPelorinDlg::OnAddStudent()
{
    const int classRow = chosenClassRow();
    if (classRow < 0)
        return;
    CStudent editor;
    // FillStudents lists the class in g_strClassId, so this must be set before the first refill in
    // the loop.
    g_strClassId = QString::asprintf("%d", m_listClasses->itemData(classRow));
    g_strClassNumber = m_listClasses->itemText(classRow, 0);
    int result = IDCANCEL;
    // The editor opens again after each OK, so several students can be entered in a row; any other
    // result ends the loop. The list is refilled after that last round too.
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
    const int row = chosenStudentRow();
    if (row < 0)
        return;
    // Read before the refill, which deletes the row that holds the id.
    const int studentId = m_listStudents->itemData(row);
    g_strStudentId = QString::asprintf("%d", studentId);
    editor.DoModal();
    FillStudents();
    // The changed student may sort elsewhere: select that student, not whoever took the row.
    selectRow(m_listStudents, m_listStudents->rowWithData(studentId));
}

void CPelorinDlg::OnDblClkStudents()
{
    OnEditStudent();
}

void CPelorinDlg::OnDeleteStudent()
{
    const int row = chosenStudentRow();
    if (row < 0)
        return;
    if (!askYesNo(StudentMessage::removeStudent)) {
        // The row is selected again and the list gets the focus, so that after a refusal the user
        // is back at the same student.
        selectRow(m_listStudents, row);
        return;
    }
    // The statement runs through the same shared recordset that FillStudents opens next, and the
    // id must be taken while the row still exists.
    SharedRecordset().Open(deleteStudentSql(m_listStudents->itemData(row)), g_szConnection);
    FillStudents();
    m_listClasses->setFocus();
}
