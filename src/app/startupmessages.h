/*
 * Holds the Armenian texts of start-up's messages, questions and answer labels. Fixed texts are
 * inline constants, one object shared by the translation units that include the header, while
 * texts that name a file, a copy or a reason are built by functions from their arguments. Nothing
 * here shows a message or decides which one applies; that stays with the caller.
 */
#pragma once

#include <QString>

// What the user is told when start-up cannot go on as usual.
namespace StartupMessage {
inline const QString otherCopyRuns = QStringLiteral("Միաժամանակ կարող է աշխատել ծրագրի մեկ օրինակ");
// Ends with a line break, so a reason appended to it starts on a line of its own.
inline const QString noWorkFolder = QStringLiteral("Չհաջողվեց ստեղծել աշխատանքային թղթապանակը:\n");
inline const QString schoolFileUnreadable
    = QStringLiteral("Չհաջողվեց բացել դպրոցի ֆայլը: Ծրագիրը կբացվի դատարկ ձևանմուշով:\n");
inline const QString templateUnreadable = QStringLiteral("Չհաջողվեց բացել ձևանմուշ ֆայլը:\n");
inline const QString noDatabase = QStringLiteral("Ծրագրի   սխալ: տվյալների բազայի հետ կապը չստեղծվեց:");

inline QString lockUnusable(const QString& lockFile, const QString& reason)
{
    // For a lock file F and a reason R the second line reads (F: R).
    return QStringLiteral("Չհաջողվեց ստեղծել ծրագրի կողպման ֆայլը:\n(") + lockFile + QStringLiteral(": ") + reason
        + QLatin1Char(')');
}

// origin: the school file the unsaved work came from; empty when it belongs to none yet.
inline QString recoverWork(const QString& origin)
{
    // The sentence below goes on with a colon after either form, so neither may end in punctuation
    // or a line break.
    const QString where = origin.isEmpty() ? QStringLiteral("(նոր դպրոց, որը դեռ ֆայլ չունի)")
                                           : QStringLiteral("դպրոցի ֆայլում (") + origin + QLatin1Char(')');
    return QStringLiteral("Ծրագրի նախորդ աշխատանքն ընդհատվել է, և նրա վերջին տվյալները չեն պահպանվել ") + where
        + QStringLiteral(":\nՎերականգնե՞լ դրանք");
}
inline const QString recoverAnswer = QStringLiteral("Վերականգնել");
inline const QString laterAnswer = QStringLiteral("Հետո");
inline const QString discardAnswer = QStringLiteral("Չեղարկել");
inline QString confirmDiscard(const QString& copy)
{
    // The 30 days are plain text here: a change to how long copies are kept has to be made in this
    // sentence too.
    return QStringLiteral("Նախորդ աշխատանքի տվյալները չե՞ն վերականգնվի:\nԴրանց պատճենը կպահվի 30 օր (") + copy
        + QLatin1Char(')');
}
inline QString copyUnreadable(const QString& copy, const QString& reason)
{
    return QStringLiteral("Նախորդ աշխատանքի պատճենը հնարավոր չէ կարդալ:\n(") + copy + QStringLiteral(")\n") + reason;
}
inline QString schoolFileNewer(const QString& schoolFile)
{
    return QStringLiteral("Դպրոցի ֆայլը (") + schoolFile
        + QStringLiteral(") փոխվել է ընդհատված աշխատանքից հետո, և այն չի փոխարինվում:\n");
}
inline QString workRecovered(const QString& schoolFile)
{
    return QStringLiteral("Նախորդ աշխատանքի տվյալները պահպանվել են ֆայլում:\n(") + schoolFile + QLatin1Char(')');
}
inline QString schoolFileNotWritten(const QString& schoolFile, const QString& reason)
{
    return QStringLiteral("Չհաջողվեց պահպանել դպրոցի ֆայլը (") + schoolFile + QStringLiteral("): ") + reason
        + QLatin1Char('\n');
}
inline QString workNotRecovered(const QString& workingDatabase, const QString& reason)
{
    // Announces that the program will close, so it fits only a caller that ends the program after
    // showing it.
    return QStringLiteral("Չհաջողվեց պահպանել նախորդ աշխատանքի տվյալները: Դրանք մնում են աշխատանքային ֆայլում, "
                          "և ծրագիրը կփակվի:\n(")
        + workingDatabase + QStringLiteral(") ") + reason;
}
inline QString workKeptForLater(const QString& copy, const QString& reason)
{
    // Promises that the question comes again at the next start, so the copy must still be there
    // after this message.
    return QStringLiteral("Չհաջողվեց պահպանել նախորդ աշխատանքի տվյալները: Դրանց մասին կհարցվի հաջորդ անգամ:\n(") + copy
        + QStringLiteral(") ") + reason;
}
} // namespace StartupMessage
