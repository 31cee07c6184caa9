#pragma once

#include <QString>

// What the class editor and the class commands tell the user, through the program's message dialog.
namespace ClassMessage {
inline const QString confirmDelete
    = QStringLiteral("Ուշադրությու'ն, դասարանը հեռացնելուց կհեռացվեն \nնաև աշակերտների տվյալները: Շարունակե՞լ");
inline const QString noNameLeft
    = QStringLiteral("Այս համարով և տիպով դասարանի համար ազատ անվանում չկա:\nԸնտրեք այլ համար կամ տիպ:");
} // namespace ClassMessage
