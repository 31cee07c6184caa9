/*
 * Builds the toolbar from a small table and finds its actions again by command id.
 * createMainToolbar stores the id on each action as a property, and toolbarCommand searches for
 * it, so callers depend on neither the order nor the text of the buttons.
 */
#include "main/maintoolbar.h"

#include "res/pictures.h"
#include "res/resourceids.h"

#include <QAction>
#include <QToolBar>

namespace {

const char* const commandIdProperty = "commandId";

struct ToolbarButton
{
    int commandId;
    int bitmapId;
    QString text;
};

} // namespace

QToolBar* createMainToolbar(QWidget* window)
{
    const ToolbarButton buttons[] = {
        {ResourceId::CommandNew, ResourceId::NewBitmap, QStringLiteral(" Նոր")},
        {ResourceId::CommandOpen, ResourceId::OpenBitmap, QStringLiteral("Բացել")},
        {ResourceId::CommandHelp, ResourceId::HelpBitmap, QStringLiteral("Օգնություն")},
    };

    auto* toolbar = new QToolBar(window);
    toolbar->setObjectName(QStringLiteral("toolbar%1").arg(ResourceId::Toolbar));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->setIconSize(QSize(16, 16));
    toolbar->setFont(window->font());
    for (const ToolbarButton& button : buttons) {
        QAction* action = toolbar->addAction(QIcon(resourceBitmap(button.bitmapId)), button.text);
        action->setProperty(commandIdProperty, button.commandId);
        // Trimming drops the leading space that " Նոր" has on its button.
        action->setToolTip(button.text.trimmed());
    }
    // Takes the window's full width at first; createMainMenu later moves it to the right of the
    // menu bar.
    toolbar->setGeometry(0, 0, window->width(), toolbar->sizeHint().height());
    toolbar->show();
    return toolbar;
}

// Returns null for an id that no button has; an action without the property reads as 0.
QAction* toolbarCommand(const QToolBar* toolbar, int commandId)
{
    const auto actions = toolbar->actions();
    for (QAction* action : actions) {
        if (action->property(commandIdProperty).toInt() == commandId)
            return action;
    }
    return nullptr;
}
