#pragma once

#include <QString>

// What the class editor and the class commands tell the user, through the program's message dialog,
// and the headings of their database-error reports.
namespace ClassMessage {
// classLabel: the class as the list shows it, number and name ("5Ա"). The emphasis mark (U+055B)
// stands on the stressed vowel, as the question mark (U+055E) does.
inline QString confirmDelete(const QString& classLabel)
{
    return QStringLiteral("Ուշադրությո՛ւն, %1 դասարանը հեռացնելուց կհեռացվեն \nնաև նրա աշակերտների տվյալները: "
                          "Շարունակե՞լ")
        .arg(classLabel);
}
// In the class list, for a class name or type that the school file does not hold.
inline const QString missingMark = QStringLiteral("?");
// The class editor's title.
inline const QString newClassTitle = QStringLiteral("Նոր դասարան");
inline QString classTitle(const QString& classLabel)
{
    return QStringLiteral("Դասարան ") + classLabel;
}
inline const QString noNameLeft = QStringLiteral("Այս համարով դասարանի համար ազատ անվանում չկա:\nԸնտրեք այլ համար:");
inline const QString nameTaken = QStringLiteral("Այս համարով և անվանումով դասարան արդեն կա:\nԸնտրեք այլ անվանում:");

inline const QString namesNotRead = QStringLiteral("Չհաջողվեց կարդալ դասարանների անվանումները:");
inline const QString notAdded = QStringLiteral("Չհաջողվեց ավելացնել դասարանը:");
inline const QString notChanged = QStringLiteral("Չհաջողվեց փոփոխել դասարանը:");
inline const QString notRemoved = QStringLiteral("Չհաջողվեց հեռացնել դասարանը:");
inline const QString studentsNotShown = QStringLiteral("Չհաջողվեց ցույց տալ դասարանի աշակերտներին:");
} // namespace ClassMessage
