#include "ui/contextcommands.h"

#include <QAction>
#include <QWidget>

QAction* addContextCommand(QWidget* control, const QString& text, const QKeySequence& shortcut)
{
    auto* const action = new QAction(text, control);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcutVisibleInContextMenu(true);
    control->addAction(action);
    control->setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}
