#pragma once

#include "ui/allowedchars.h"

#include <QString>

class QLineEdit;

// The one check of a text field's characters, for keys typed, text pasted or dropped, and
// saving: every character must come from the field's set. The field is named as its label
// names it.

// The position of the first character of text that allowed refuses, or -1. Backspace, which
// the keyboard filter always lets through as a key, is no character of a text.
qsizetype firstRefusedCharacter(const QString& text, const AllowedChars& allowed);

// What the user is told when text holds a refused character, at position refused.
QString refusedCharacterMessage(const QString& fieldName, const QString& text, qsizetype refused);

// Takes back every change of field by the user that brings a character allowed refuses,
// however it came (Ctrl+V or Shift+Insert, the middle mouse button, a drop, the context menu),
// and tells the user why once the change is taken back.
void refuseForeignCharacters(QLineEdit* field, const AllowedChars& allowed, const QString& fieldName);
