#pragma once

#include <QKeySequence>
#include <QString>

class QAbstractButton;
class QAction;
class QWidget;

// Adds a command to control's context menu, reachable also by shortcut while control has the
// focus. The caller connects the returned action's triggered signal to its handler. While the
// control has the focus its own commands take their keys before the window's commands.
QAction* addContextCommand(QWidget* control, const QString& text, const QKeySequence& shortcut);

// Keeps action enabled exactly while button is.
void enableWithButton(QAction* action, QAbstractButton* button);

// The same for the command of a button: the entry presses the button, and is enabled while the
// button is.
QAction* addButtonContextCommand(QWidget* control, QAbstractButton* button, const QString& text,
                                 const QKeySequence& shortcut);
