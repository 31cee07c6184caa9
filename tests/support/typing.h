#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

// Where a key pressed now arrives, as the window system delivers it: in an open popup (a
// dropped-down list, a menu) at its focused control or the popup itself, else at the focused
// control of the active window.
inline QWidget* keyReceiver()
{
    if (QWidget* const popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

// Types one character as the keyboard delivers it: a Latin letter, digit or sign with its key,
// anything else (Armenian letters) with an unknown key and the character as text.
inline void typeChar(QWidget* widget, QChar c)
{
    const bool ascii = c.unicode() > 0x20 && c.unicode() < 0x7f;
    const bool capital = c >= u'A' && c <= u'Z';
    const Qt::Key key = c == u' ' ? Qt::Key_Space : ascii ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), capital ? Qt::ShiftModifier : Qt::NoModifier);
}

inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        typeChar(widget, c);
}

// Ctrl with a letter, as the keyboard delivers it: the key and its control character.
inline void pressCtrl(QWidget* widget, char letter)
{
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(Qt::Key_A + (letter - 'A')), QString(QChar(letter - 'A' + 1)),
                        Qt::ControlModifier);
}

inline void pressEnter(QWidget* widget, bool shift = false)
{
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_Return, QStringLiteral("\r"),
                        shift ? Qt::ShiftModifier : Qt::NoModifier);
}

// The control that Tab (forward) or Shift+Tab reaches from the one with the focus in dialog's
// focus chain: the next enabled, visible control that takes the focus by Tab.
inline QWidget* neighbourInFocusChain(QWidget* dialog, bool forward)
{
    QWidget* const from = dialog->focusWidget();
    for (QWidget* w = forward ? from->nextInFocusChain() : from->previousInFocusChain(); w != from;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(dialog) && w->window() == dialog)
            return w;
    }
    return nullptr;
}

// Records the text of each key press that reaches control past its dialog's keyboard hook:
// the probe is moved behind the hook, which runs first.
class ReachingKeys : public QObject
{
public:
    ReachingKeys(QWidget* control, QObject* hook)
        : QObject(control)
    {
        control->removeEventFilter(hook);
        control->installEventFilter(this);
        control->installEventFilter(hook);
    }

    QStringList texts;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            texts << static_cast<QKeyEvent*>(event)->text();
        return false;
    }
};
