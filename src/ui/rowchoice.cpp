/*
 * Helpers that find the row a command acts on and switch its actions.
 */
#include "ui/rowchoice.h"

#include "ui/listview.h"

#include <QAction>

int chosenListRow(const ListView* list)
{
    const int mark = list->selectionMark();
    // A mark of -1 gives -1 on either branch.
    return list->itemState(mark) & ListView::Selected ? mark : -1;
}

void enableActions(const QList<QPointer<QAction>>& actions, bool enable)
{
    // Actions already destroyed read as null and are skipped.
    for (QAction* const action : actions) {
        if (action)
            action->setEnabled(enable);
    }
}
