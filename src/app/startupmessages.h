#pragma once

#include <QString>

// What the user is told when start-up cannot go on as usual.
namespace StartupMessage {
inline const QString otherCopyRuns = QStringLiteral("Միաժամանակ կարող է աշխատել ծրագրի մեկ օրինակ");
inline const QString noWorkFolder = QStringLiteral("Չհաջողվեց ստեղծել աշխատանքային թղթապանակը:\n");
inline const QString schoolFileUnreadable
    = QStringLiteral("Չհաջողվեց բացել դպրոցի ֆայլը: Ծրագիրը կբացվի դատարկ ձևանմուշով:\n");
inline const QString templateUnreadable = QStringLiteral("Չհաջողվեց բացել ձևանմուշ ֆայլը:\n");
inline const QString noDatabase = QStringLiteral("Ծրագրի   սխալ: տվյալների բազայի հետ կապը չստեղծվեց:");
} // namespace StartupMessage
