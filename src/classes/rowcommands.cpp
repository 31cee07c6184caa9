/*
 * Decides which class and student rows the commands act on and enables buttons and actions to
 * match. The checks build on each other: an open school is needed for a class row, and a class row
 * for a student row.
 */
#include "app/appglobals.h"
#include "db/conversion.h"
#include "main/cpelorindlg.h"
#include "res/maindialogids.h"
#include "ui/listview.h"

#include <QAction>

namespace {

// The row a command acts on: the list's mark, while that row is shown selected.
int chosenRow(const ListView* list)
{
    // The mark can outlast the selection, so a marked row that is no longer selected gives -1.
    const int mark = list->selectionMark();
    return list->itemState(mark) & ListView::Selected ? mark : -1;
}

void enableActions(const QList<QPointer<QAction>>& actions, bool enable)
{
    for (QAction* const action : actions) {
        // The list holds QPointers, which turn null when an action is deleted elsewhere.
        if (action)
            action->setEnabled(enable);
    }
}

} // namespace

bool CPelorinDlg::hasOpenSchool() const
{
    return TextToInt(g_strSchoolId) > 0;
}

int CPelorinDlg::chosenClassRow() const
{
    return hasOpenSchool() ? chosenRow(m_listClasses) : -1;
}

int CPelorinDlg::chosenStudentRow() const
{
    // With no class chosen, a highlighted student row does not count.
    return chosenClassRow() >= 0 ? chosenRow(m_listStudents) : -1;
}

void CPelorinDlg::enableRowCommands()
{
    const bool classChosen = chosenClassRow() >= 0;
    const bool studentChosen = chosenStudentRow() >= 0;
    enableControls({IDC_EDIT_CLASS, IDC_DELETE_CLASS, IDC_ADD_STUDENT}, classChosen);
    enableControls({IDC_EDIT_STUDENT, IDC_DELETE_STUDENT, IDC_ASSESSMENT}, studentChosen);
    enableActions(m_classActions, classChosen);
    enableActions(m_studentActions, studentChosen);
}
