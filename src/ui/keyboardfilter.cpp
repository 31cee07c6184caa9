#include "ui/keyboardfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>
#include <algorithm>

namespace {

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A control's context menu is no control of the dialog: there Enter picks the entry.
bool isInMenu(const QObject* target)
{
    const auto* const widget = qobject_cast<const QWidget*>(target);
    return widget && qobject_cast<const QMenu*>(widget->window());
}

// The dialog moves the focus as it does for Tab.
void sendTab(QWidget* dialog, bool forward)
{
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(dialog, &tab);
}

class FocusInWatcher : public QObject
{
public:
    FocusInWatcher(QWidget* control, std::function<void()> handler)
        : QObject(control)
        , m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched == parent())
            m_handler();
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

QString typedCharacters(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Platforms differ in the text they give Ctrl+letter; the keyboard's own is the control code.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && event->key() >= Qt::Key_A
        && event->key() <= Qt::Key_Z)
        return QString(QChar(char16_t(event->key() - Qt::Key_A + 1)));
    return event->text();
}

bool filterKeyboardInput(QWidget* dialog, QObject* target, QKeyEvent* event, const AllowedChars& allowed)
{
    if (isEnter(event) && !isInMenu(target)) {
        sendTab(dialog, !(event->modifiers() & Qt::ShiftModifier));
        return true;
    }
    const QString typed = typedCharacters(event);
    if (std::all_of(typed.cbegin(), typed.cend(), [&allowed](QChar c) { return allowed.allows(c.unicode()); }))
        return false;
    // Only the character is dropped: the key itself still reaches the control (Space still
    // presses a button). A control character is dropped whole, or the control would act on it.
    const bool printable
        = std::none_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (printable) {
        QKeyEvent keyOnly(QEvent::KeyPress, event->key(), event->modifiers(), QString(), event->isAutoRepeat(),
                          event->count());
        QCoreApplication::sendEvent(target, &keyOnly);
    }
    return true;
}

void onFocusIn(QWidget* control, std::function<void()> handler)
{
    new FocusInWatcher(control, std::move(handler));
}
