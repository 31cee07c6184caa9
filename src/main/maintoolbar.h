#pragma once

class QAction;
class QToolBar;
class QWidget;

// The main window's toolbar: New, Open and Help with their text beside the pictures,
// docked at the top of the window.
QToolBar* createMainToolbar(QWidget* window);
QAction* toolbarCommand(const QToolBar* toolbar, int commandId);
