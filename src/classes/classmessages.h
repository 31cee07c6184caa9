#pragma once

#include <QString>

// What the class editor and the class commands tell the user, through the program's message dialog,
// and the headings of their database-error reports.
namespace ClassMessage {
inline const QString confirmDelete
    = QStringLiteral("Ուշադրությու'ն, դասարանը հեռացնելուց կհեռացվեն \nնաև աշակերտների տվյալները: Շարունակե՞լ");
inline const QString noNameLeft = QStringLiteral("Այս համարով դասարանի համար ազատ անվանում չկա:\nԸնտրեք այլ համար:");
inline const QString nameTaken = QStringLiteral("Այս համարով և անվանումով դասարան արդեն կա:\nԸնտրեք այլ անվանում:");

inline const QString namesNotRead = QStringLiteral("Չհաջողվեց կարդալ դասարանների անվանումները:");
inline const QString notAdded = QStringLiteral("Չհաջողվեց ավելացնել դասարանը:");
inline const QString notChanged = QStringLiteral("Չհաջողվեց փոփոխել դասարանը:");
inline const QString notRemoved = QStringLiteral("Չհաջողվեց հեռացնել դասարանը:");
inline const QString studentsNotShown = QStringLiteral("Չհաջողվեց ցույց տալ դասարանի աշակերտներին:");
} // namespace ClassMessage
