#pragma once

#include <QString>
#include <functional>

class QMenuBar;
class QToolBar;
class QWidget;

// What the menu bar holds besides the commands of the toolbar and the lists.
struct MainMenuHandlers
{
    std::function<void(const QString&)> openRecent; // a school file of the recent list
    std::function<void()> saveAs; // the work into a school file of another name or place
    std::function<void()> versions; // the open school file's earlier versions
    std::function<void()> exit;
};

// The main window's menu bar, at the left of the toolbar's row: Ֆայլ (the toolbar's New and
// Open, Save as, the earlier versions, the recent school files, Exit), Դասարան and Աշակերտ (the class list's and the
// student list's own commands) and Օգնություն. Its entries are the very actions of the toolbar and the lists, so they
// share their keys and enabled state. Alt with a menu's Armenian letter, or the Latin letter on the same key of the
// phonetic layout, opens that menu; F10 opens the first.
QMenuBar* createMainMenu(QWidget* window, QToolBar* toolbar, QWidget* classList, QWidget* studentList,
                         MainMenuHandlers handlers);
