#pragma once

#include <QString>
#include <functional>
#include <utility>

class QWidget;

// What the user reads above the engine's own text when a handler names no action of its own.
inline const QString DatabaseErrorHeading = QStringLiteral("Գործողությունը չհաջողվեց:");

// The one report of database failures: a plain message box with the application's name as caption,
// an OK button, and as text the heading (in the user's language: what could not be done), then the
// engine's description as a paragraph of its own. Both go to stderr too.
void ShowDatabaseError(QWidget* owner, const QString& description, const QString& heading = DatabaseErrorHeading);

// Tests see the report instead of the user while a hook is set; text is the box's whole text.
using PlainMessageHook = std::function<void(const QString& text, const QString& caption)>;
void setPlainMessageHook(PlainMessageHook hook);

// Runs a handler; a database, conversion or any other standard failure ends it and is shown with the report above,
// under heading. Returns false when the handler was ended by a failure.
bool runHandler(QWidget* owner, const std::function<void()>& handler, const QString& heading = DatabaseErrorHeading);
