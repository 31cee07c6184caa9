#pragma once

#include "ui/allowedchars.h"

#include <QString>
#include <functional>

class QLineEdit;

// The one check of a text field's characters and length, for keys typed, text pasted or dropped,
// and saving: every character must come from the field's set, and the text may not be longer
// than the field's limit. The field is named as its label names it.

// The position of the first character of text that allowed refuses, or -1. Backspace, which
// the keyboard filter always lets through as a key, is no character of a text.
qsizetype firstRefusedCharacter(const QString& text, const AllowedChars& allowed);

// What the user is told when text holds a refused character, at position refused.
QString refusedCharacterMessage(const QString& fieldName, const QString& text, qsizetype refused);

// What the user is told when a text is longer than the field takes.
QString tooLongMessage(const QString& fieldName, int maxLength);

// Why text does not suit the field, and where (-1 for the whole text); no reason when it does.
struct FieldRefusal
{
    QString reason;
    qsizetype position = -1;
    qsizetype length = 0; // of the part to select

    bool refused() const { return !reason.isEmpty(); }
};
FieldRefusal checkFieldText(const QString& fieldName, const QString& text, const AllowedChars& allowed, int maxLength);

// Takes back every change of field by the user that leaves a text refusal gives a reason for,
// however it came (typed, Ctrl+V or Shift+Insert, the middle mouse button, a drop, the context
// menu), and tells the user the reason once the change is taken back. refusal sees the new text
// and the one before the change.
using FieldTextRefusal = std::function<QString(const QString& text, const QString& before)>;
void guardFieldText(QLineEdit* field, FieldTextRefusal refusal);

// The guard of a field with a character set and a limit. A longer text that the field held
// already (read from a school file) is kept: only changes that lengthen it are taken back.
void guardFieldText(QLineEdit* field, const AllowedChars& allowed, const QString& fieldName, int maxLength);
