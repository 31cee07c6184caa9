#pragma once

#include <QString>
#include <functional>
#include <utility>

class QWidget;

// The one report of database failures: a plain message box with the description as text,
// the application's name as caption and an OK button.
void ShowDatabaseError(QWidget* owner, const QString& description);

// Tests see the report instead of the user while a hook is set.
using PlainMessageHook = std::function<void(const QString& text, const QString& caption)>;
void setPlainMessageHook(PlainMessageHook hook);

// Runs a handler; a database, conversion or any other standard failure ends it and is shown with the report above.
// Returns false when the handler was ended by a failure.
bool runHandler(QWidget* owner, const std::function<void()>& handler);
