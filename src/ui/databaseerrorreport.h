#pragma once

#include "db/databaseerror.h"

#include <QString>
#include <functional>
#include <utility>

class QWidget;

// What the user reads above the engine's own text when a handler names no action of its own.
inline const QString DatabaseErrorHeading = QStringLiteral("Գործողությունը չհաջողվեց:");

// Beneath the heading, the cause of an engine failure where the engine's code tells it.
namespace DatabaseErrorCause {
inline const QString diskFull = QStringLiteral("Սկավառակի վրա ազատ տեղ չկա:");
inline const QString idsExhausted
    = QStringLiteral("Դպրոցի ֆայլում նոր տողերի համարները սպառվել են. նոր տող ավելացնել հնարավոր չէ:");
inline const QString readOnly = QStringLiteral("Տվյալների ֆայլը միայն կարդալու համար է:");
inline const QString busy = QStringLiteral("Տվյալների ֆայլն զբաղված է այլ ծրագրով:");
inline const QString damaged = QStringLiteral("Տվյալների ֆայլը վնասված է:");
inline const QString inputOutput = QStringLiteral("Սկավառակից կարդալ կամ սկավառակին գրել չհաջողվեց:");
inline const QString outOfMemory = QStringLiteral("Հիշողությունը բավարար չէ:");
inline const QString cannotOpen = QStringLiteral("Տվյալների ֆայլը բացել չհաջողվեց:");
QString text(FailureCause cause); // empty for an unknown cause
} // namespace DatabaseErrorCause

// The one report of database failures: a plain message box with the application's name as caption,
// an OK button, and as text the heading (in the user's language: what could not be done), the cause
// where it is known, then the engine's description as a paragraph of its own. All go to stderr too.
void ShowDatabaseError(QWidget* owner, const QString& description, const QString& heading = DatabaseErrorHeading,
                       FailureCause cause = FailureCause::Unknown);

// Tests see the report instead of the user while a hook is set; text is the box's whole text.
using PlainMessageHook = std::function<void(const QString& text, const QString& caption)>;
void setPlainMessageHook(PlainMessageHook hook);

// Runs a handler; a database, conversion or any other standard failure ends it and is shown with the report above,
// under heading. Returns false when the handler was ended by a failure.
bool runHandler(QWidget* owner, const std::function<void()>& handler, const QString& heading = DatabaseErrorHeading);
