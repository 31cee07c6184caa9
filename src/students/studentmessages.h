#pragma once

#include <QString>

// What the student editor and the student commands tell the user or ask, and the headings of the
// commands' database-error reports.
namespace StudentMessage {
inline const QString fillEmptyFields = QStringLiteral("Լրացնել դատարկ դաշտերը:");
inline const QString firstLetterCapital = QStringLiteral("Առաջին տառը  պետք է լինի մեծատառ:");
inline const QString sexNotGiven = QStringLiteral("Սեռը  նշված  չէ:");
inline const QString removeStudent = QStringLiteral(" Հեռացնե՞լ  աշակերտին ");

inline const QString notAdded = QStringLiteral("Չհաջողվեց ավելացնել աշակերտին:");
inline const QString notChanged = QStringLiteral("Չհաջողվեց փոփոխել աշակերտի տվյալները:");
inline const QString notRemoved = QStringLiteral("Չհաջողվեց հեռացնել աշակերտին:");
} // namespace StudentMessage
