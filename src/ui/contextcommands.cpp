/*
 * Gives a control commands of its own, reachable by context menu and by key, and can tie such a
 * command to a button. addContextCommand() creates the action and puts a single event filter on
 * the control, which looks through the control's actions at each key and triggers the matching one
 * itself. enableWithButton() adds a second kind of filter, on the button, that copies its enabled
 * state to the action. Both filters are children of the object they serve and are deleted with it.
 */
#include "ui/contextcommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Marks a control that already has its OwnCommandsFirst filter.
const char* const ownCommandsFirstProperty = "ownCommandsFirst";

// Takes a key that one of the control's own enabled commands has, before a window-wide command
// with the same key would make it ambiguous.
class OwnCommandsFirst : public QObject
{
public:
    explicit OwnCommandsFirst(QWidget* control)
        : QObject(control)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent() || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
            return false;
        QAction* const action = ownCommand(static_cast<const QKeyEvent*>(event));
        if (!action)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // One key press arrives twice. Accepting ShortcutOverride makes Qt deliver the key as
            // an ordinary KeyPress instead of trying it as a shortcut, and the command is
            // triggered by that second event, so it runs once.
            event->accept();
            return true;
        }
        action->trigger();
        return true;
    }

private:
    // The first match in the order of actions() wins. Ctrl with the keypad's Delete arrives as
    // Ctrl+Keypad+Delete; without the keypad flag it equals a shortcut of Ctrl+Delete. A disabled
    // command is passed over, which leaves its key to the usual handling.
    QAction* ownCommand(const QKeyEvent* key) const
    {
        // Delete of the keypad is Delete.
        const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        const auto actions = static_cast<QWidget*>(parent())->actions();
        for (QAction* const action : actions) {
            if (action->shortcutContext() == Qt::WidgetShortcut && action->isEnabled()
                && action->shortcut().matches(pressed) == QKeySequence::ExactMatch)
                return action;
        }
        return nullptr;
    }
};

// Keeps the command's enabled state that of its button.
class FollowButton : public QObject
{
public:
    FollowButton(QAction* action, QAbstractButton* button)
        : QObject(action)
        , m_button(button)
    {
        button->installEventFilter(this);
        // EnabledChange reports later changes only, so the state at the start is copied here.
        action->setEnabled(button->isEnabled());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_button && event->type() == QEvent::EnabledChange)
            static_cast<QAction*>(parent())->setEnabled(m_button->isEnabled());
        return false;
    }

private:
    QAbstractButton* const m_button;
};

} // namespace

QAction* addContextCommand(QWidget* control, const QString& text, const QKeySequence& shortcut)
{
    auto* const action = new QAction(text, control);
    action->setShortcut(shortcut);
    // ownCommand() considers only actions with this context.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcutVisibleInContextMenu(true);
    // One filter is enough for any number of commands, as it reads the control's actions afresh at
    // each key.
    if (!control->property(ownCommandsFirstProperty).toBool()) {
        new OwnCommandsFirst(control);
        control->setProperty(ownCommandsFirstProperty, true);
    }
    control->addAction(action);
    // Qt then builds the menu from the control's actions, in the order they were added.
    control->setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}

void enableWithButton(QAction* action, QAbstractButton* button)
{
    new FollowButton(action, button);
}

QAction* addButtonContextCommand(QWidget* control, QAbstractButton* button, const QString& text,
                                 const QKeySequence& shortcut)
{
    QAction* const action = addContextCommand(control, text, shortcut);
    // Going through click() runs whatever is connected to the button's clicked signal, so the
    // command needs no handler of its own.
    QObject::connect(action, &QAction::triggered, button, &QAbstractButton::click);
    enableWithButton(action, button);
    return action;
}
