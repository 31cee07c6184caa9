#pragma once

#include <QList>
#include <QPointer>

class ListView;
class QAction;

// The row a command acts on: the list's mark, while that row is shown selected; -1 when none.
int chosenListRow(const ListView* list);

void enableActions(const QList<QPointer<QAction>>& actions, bool enable);
