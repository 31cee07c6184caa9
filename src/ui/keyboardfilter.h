#pragma once

#include "ui/allowedchars.h"

#include <QString>
#include <functional>

class QKeyEvent;
class QObject;
class QWidget;

// The keyboard input filter a dialog runs in its PreTranslateMessage: Enter moves the focus on
// as Tab does (Shift+Enter back) and never presses a button; a typed character reaches the
// control only when allowed admits it; a refused printable character's key still reaches the
// control without its text, as a key-down does. True when the key press is dropped. In a
// context menu Enter still picks the entry.
bool filterKeyboardInput(QWidget* dialog, QObject* target, QKeyEvent* event, const AllowedChars& allowed);

// The characters a key press types, as the keyboard sends them to a control: none for the
// keys the dialog handles itself (Tab, Esc, Enter) or that type nothing; Ctrl with a Latin
// letter types its control character (Ctrl+C is U+0003).
QString typedCharacters(const QKeyEvent* event);

// Runs handler each time control gets the keyboard focus.
void onFocusIn(QWidget* control, std::function<void()> handler);
template<class Dialog> void onFocusIn(QWidget* control, Dialog* dialog, void (Dialog::*handler)())
{
    onFocusIn(control, [dialog, handler] { (dialog->*handler)(); });
}
