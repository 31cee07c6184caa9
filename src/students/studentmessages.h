#pragma once

#include <QString>

// What the student editor and the student commands tell the user or ask.
namespace StudentMessage {
inline const QString fillEmptyFields = QStringLiteral("Լրացնել դատարկ դաշտերը:");
inline const QString firstLetterCapital = QStringLiteral("Առաջին տառը  պետք է լինի մեծատառ:");
inline const QString sexNotGiven = QStringLiteral("Սեռը  նշված  չէ:");
inline const QString removeStudent = QStringLiteral(" Հեռացնե՞լ  աշակերտին ");
} // namespace StudentMessage
