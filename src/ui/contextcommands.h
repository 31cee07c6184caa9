#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QWidget;

// Adds a command to control's context menu, reachable also by shortcut while control has the
// focus. The caller connects the returned action's triggered signal to its handler.
QAction* addContextCommand(QWidget* control, const QString& text, const QKeySequence& shortcut);
