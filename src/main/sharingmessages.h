/*
 * Composes the texts for locked, unwritable and changed school files, and the answers offered with
 * two of the questions. The functions only format what they are given: lock owner and times come
 * from the caller, and the current time is a parameter too, so the same input gives the same age.
 * The order of the answers is part of the contract with the main window, which acts on the index
 * of the one chosen.
 */
#pragma once

#include "storage/schoolfilefailure.h"
#include "storage/schoolfilelock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <array>

// What the main window says about a school file that others may open too: its lock, its
// folder, and a school file changed or gone behind the program's back.
namespace SharingMessage {

inline QString sinceText(const QDateTime& since)
{
    // The time is converted to this computer's zone, so the user reads it by the local clock.
    return since.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

inline QString ageText(const QDateTime& since, const QDateTime& now)
{
    // A lock time ahead of this clock, as when two computers disagree, counts as 0 minutes instead
    // of a negative age. Division drops the remainder: 59 seconds give 0.
    const qint64 minutes = qMax<qint64>(0, since.secsTo(now) / 60);
    // Units change only at two of the larger one, which keeps the rounding small: 119 minutes stay
    // minutes, 120 become 2 hours, 2879 are 47 hours and 2880 are 2 days.
    if (minutes < 120)
        return QString::number(minutes) + QStringLiteral(" րոպե");
    if (minutes < 48 * 60)
        return QString::number(minutes / 60) + QStringLiteral(" ժամ");
    return QString::number(minutes / (24 * 60)) + QStringLiteral(" օր");
}

inline QString owner(const LockOwner& who)
{
    // Either name may be empty; a placeholder keeps the sentence whole.
    const QString user = who.user.isEmpty() ? QStringLiteral("անհայտ օգտվող") : who.user;
    const QString host = who.host.isEmpty() ? QStringLiteral("անհայտ համակարգիչ") : who.host;
    return user + QStringLiteral(" (համակարգիչ՝ ") + host + QLatin1Char(')');
}

inline QString heldHere(const QString& fileName, const LockOwner& who)
{
    return QStringLiteral("Դպրոցի ֆայլն (") + fileName + QStringLiteral(") արդեն բաց է՝ ") + owner(who)
        + QStringLiteral(", ") + sinceText(who.since)
        + QStringLiteral("-ից:\nՄեկ ֆայլը միաժամանակ երկու տեղում բացել չի կարելի:\nԲացե՞լ դրա պատճենը նոր անունով");
}

inline QString heldElsewhere(const QString& fileName, const LockOwner& who, const QDateTime& now)
{
    // The start is given both as a date and as an age, to help judge whether the lock is left over
    // or the file is really in use there.
    return QStringLiteral("Դպրոցի ֆայլն (") + fileName + QStringLiteral(") բաց է այլ համակարգչում՝ ") + owner(who)
        + QStringLiteral(", ") + sinceText(who.since) + QStringLiteral("-ից (") + ageText(who.since, now)
        + QStringLiteral(" առաջ):\nԵթե այնտեղ այն այլևս բաց չէ, կարող եք վերցնել կողպեքը, ")
        + QStringLiteral("այլապես այնտեղի աշխատանքը կկորչի:");
}
// lockForOpening acts on the position: 0 opens a copy, 1 takes the lock over, and anything else
// cancels. Reordering the texts needs the same change there.
inline const std::array<QString, 3> heldElsewhereAnswers {
    QStringLiteral("Բացել պատճենը"), QStringLiteral("Վերցնել կողպեքը"), QStringLiteral("Չեղարկել")};

inline QString folderReadOnly(const QString& fileName, const QString& detail)
{
    // Without a detail the bracketed last line is left out altogether.
    return QStringLiteral("Դպրոցի ֆայլի (") + fileName
        + QStringLiteral(") թղթապանակում հնարավոր չէ գրել, ուստի ֆայլն այնտեղ չի պահպանվի:\n")
        + QStringLiteral("Պահպանելիս ծրագիրը կառաջարկի ընտրել այլ տեղ:")
        + (detail.isEmpty() ? QString() : QStringLiteral("\n(") + detail + QLatin1Char(')'));
}

inline QString copyNotMade(const QString& fileName, const QString& detail)
{
    return QStringLiteral("Պատճենը (") + fileName + QStringLiteral(") հնարավոր չէ ստեղծել:\n") + detail;
}

inline QString copyNameTaken(const QString& fileName)
{
    return QStringLiteral("Այդ անունով ֆայլ (") + fileName + QStringLiteral(") արդեն կա: Ընտրել այլ անուն:");
}

// The school file could not be written: the work is not lost.
inline QString saveElsewhere(const QString& fileName, const SchoolFileResult& failure)
{
    return QStringLiteral("Դպրոցի ֆայլը (") + fileName + QStringLiteral(") հնարավոր չէ պահպանել:\n")
        + schoolFileFailureText(failure)
        + QStringLiteral("\nԹերևս ֆայլը կամ թղթապանակը միայն կարդալու համար է, ֆայլը ջնջվել է, ")
        + QStringLiteral("կամ կրիչն անջատվել է:\nՊահպանե՞լ աշխատանքն այլ տեղում");
}

inline const QString saveAsNeedsSchoolFile
    = QStringLiteral("Այլ տեղում պահպանվում է բաց դպրոցի ֆայլը:\nՆախ բացել կամ ստեղծել դպրոցի ֆայլը");

// stillThere: false when the school file was deleted or its drive removed.
inline QString changedOnDisk(const QString& fileName, bool stillThere)
{
    // Only the explanation depends on stillThere; the advice to save under a new name closes both
    // forms.
    return QStringLiteral("Դպրոցի ֆայլը (") + fileName
        + (stillThere ? QStringLiteral(") սկավառակի վրա փոխվել է այն բացելուց հետո (այլ ծրագիր կամ համակարգիչ է այն "
                                       "փոխարինել):\n")
                      : QStringLiteral(") այլևս չկա. այն ջնջվել է կամ կրիչն անջատվել է:\n"))
        + QStringLiteral("Որպեսզի ոչինչ չկորչի, պահպանել ձեր աշխատանքը նոր անունով:");
}
// saveWorkSafely acts on the position: 0 asks for another place, 1 saves without comparing the
// file on disk, and anything else gives up the save.
inline const std::array<QString, 3> changedOnDiskAnswers {
    QStringLiteral("Պահպանել նոր անունով"), QStringLiteral("Փոխարինել ֆայլը"), QStringLiteral("Չեղարկել")};

} // namespace SharingMessage
