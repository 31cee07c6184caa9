/*
 * Builds the main window's menu bar, mostly from actions that already exist on the toolbar and the
 * two lists. Those actions are read once, during createMainMenu, so the toolbar and both lists
 * must have their commands before it is called. Only the recent school files change later: they
 * are remade whenever the first menu is about to show. The Alt+Latin and F10 shortcuts open menus
 * through openMenu, which relies on that refill having run first.
 */
#include "main/mainmenu.h"

#include "main/maintoolbar.h"
#include "main/recentschoolfiles.h"
#include "res/resourceids.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>

namespace {

struct MenuTitle
{
    QString text; // with the Armenian mnemonic
    Qt::Key latinKey; // the same key in the Armenian phonetic layout
};

// Marks the entries made by fillRecentEntries, so that the next refill deletes these and leaves
// the menu's fixed commands alone.
const char* const recentEntryProperty = "recentSchoolFile";

// The menu does not take ownership of the actions, and a command added to the list after this call
// does not reach the menu.
void addListCommands(QMenu* menu, const QWidget* list)
{
    const auto actions = list->actions();
    for (QAction* const action : actions)
        menu->addAction(action);
}

// The recent entries are made afresh each time the menu opens, before the separator above Exit.
void fillRecentEntries(QMenu* menu, QAction* before, const std::function<void(const QString&)>& openRecent)
{
    // This list is a copy, so deleting an action, which also takes it out of the menu, does not
    // disturb the loop.
    const auto actions = menu->actions();
    for (QAction* const action : actions) {
        if (action->property(recentEntryProperty).isValid())
            delete action;
    }
    const QStringList paths = RecentSchoolFiles::load();
    int number = 0;
    for (const QString& path : paths) {
        // The digit becomes the mnemonic, and doubled ampersands show as one: a first path "/a&b"
        // gives "&1 /a&&b", seen as "1 /a&b". The path goes in last, so a "%1" within it is not
        // taken for a place marker.
        auto* const entry = new QAction(
            QStringLiteral("&%1 %2").arg(++number).arg(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&"))),
            menu);
        entry->setProperty(recentEntryProperty, path);
        // A file that is gone stays in sight but cannot be chosen.
        entry->setEnabled(QFileInfo(path).isFile());
        QObject::connect(entry, &QAction::triggered, menu, [openRecent, path] { openRecent(path); });
        menu->insertAction(before, entry);
    }
}

// Opens the menu with its first entry highlighted, as its Alt letter does.
void openMenu(QMenuBar* bar, QMenu* menu)
{
    // This pops the menu up and so emits aboutToShow, which remakes the recent entries of the
    // first menu. The actions must be read after it, or the list could hold deleted ones.
    bar->setActiveAction(menu->menuAction());
    const auto actions = menu->actions();
    for (QAction* const action : actions) {
        if (!action->isSeparator() && action->isEnabled() && action->isVisible()) {
            menu->setActiveAction(action);
            return;
        }
    }
}

} // namespace

// The window owns the bar, and the bar owns the shortcuts and is the context of the connections,
// so they end with it. Each handler must be set: an empty std::function throws when its entry is
// chosen.
QMenuBar* createMainMenu(QWidget* window, QToolBar* toolbar, QWidget* classList, QWidget* studentList,
                         MainMenuHandlers handlers)
{
    auto* const bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("mainMenu"));
    // Keeps the bar a widget inside the window, even where the platform has a global menu bar; the
    // geometry set at the end depends on it.
    bar->setNativeMenuBar(false);
    bar->setFont(window->font());

    const MenuTitle titles[] = {
        {QStringLiteral("&Ֆայլ"), Qt::Key_F},
        {QStringLiteral("&Դասարան"), Qt::Key_D},
        {QStringLiteral("&Աշակերտ"), Qt::Key_A},
        {QStringLiteral("&Օգնություն"), Qt::Key_O},
    };
    QList<QMenu*> menus;
    for (const MenuTitle& title : titles) {
        QMenu* const menu = bar->addMenu(title.text);
        menus << menu;
        auto* const latin = new QShortcut(QKeySequence(Qt::ALT | title.latinKey), bar);
        QObject::connect(latin, &QShortcut::activated, bar, [bar, menu] { openMenu(bar, menu); });
    }
    auto* const firstMenu = new QShortcut(QKeySequence(Qt::Key_F10), bar);
    QObject::connect(firstMenu, &QShortcut::activated, bar, [bar, file = menus.first()] { openMenu(bar, file); });

    QAction* const newSchool = toolbarCommand(toolbar, ResourceId::CommandNew);
    newSchool->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* const open = toolbarCommand(toolbar, ResourceId::CommandOpen);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* const help = toolbarCommand(toolbar, ResourceId::CommandHelp);
    help->setShortcut(QKeySequence(Qt::Key_F1));

    QMenu* const file = menus.at(0);
    file->addAction(newSchool);
    file->addAction(open);
    QAction* const saveAs = file->addAction(QStringLiteral("Պահպանել &որպես…"));
    saveAs->setObjectName(QStringLiteral("saveAsCommand"));
    QObject::connect(saveAs, &QAction::triggered, bar, handlers.saveAs);
    QAction* const versions = file->addAction(QStringLiteral("Նախորդ &տարբերակները…"));
    versions->setObjectName(QStringLiteral("versionsCommand"));
    QObject::connect(versions, &QAction::triggered, bar, handlers.versions);
    file->addSeparator();
    // Recent entries are inserted between the two separators. With no entries the separators are
    // adjacent, and QMenu shows them as one.
    QAction* const recentEnd = file->addSeparator();
    QAction* const exit = file->addAction(QStringLiteral("Ե&լք"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(exit, &QAction::triggered, bar, handlers.exit);
    const auto refillRecent
        = [file, recentEnd, openRecent = handlers.openRecent] { fillRecentEntries(file, recentEnd, openRecent); };
    refillRecent();
    QObject::connect(file, &QMenu::aboutToShow, bar, refillRecent);

    addListCommands(menus.at(1), classList);
    addListCommands(menus.at(2), studentList);
    menus.at(3)->addAction(help);

    // The class's report is the window's Ctrl+P; the student list keeps it for its student.
    const auto classActions = classList->actions();
    for (QAction* const action : classActions) {
        if (action->shortcut() == QKeySequence(QKeySequence::Print))
            action->setShortcutContext(Qt::WindowShortcut);
    }

    const int height = toolbar->height();
    // The width hint depends on the titles, so this comes after the menus are added. With a window
    // 800 wide and a bar of 300, the toolbar starts at 300 and gets 500.
    bar->setGeometry(0, 0, bar->sizeHint().width(), height);
    toolbar->setGeometry(bar->width(), 0, window->width() - bar->width(), height);
    bar->show();
    return bar;
}
