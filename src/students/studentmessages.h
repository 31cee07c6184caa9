#pragma once

#include <QString>

// What the student editor and the student commands tell the user or ask, and the headings of the
// commands' database-error reports.
namespace StudentMessage {
inline const QString fillEmptyFields = QStringLiteral("Լրացնել դատարկ դաշտերը:");
inline const QString firstLetterCapital = QStringLiteral("Առաջին տառը  պետք է լինի մեծատառ:");
inline const QString yearNotFourDigits = QStringLiteral("Ծննդյան տարին գրեք չորս թվանշանով:");
inline const QString sexNotGiven = QStringLiteral("Սեռը  նշված  չէ:");
// The student as the windows name it: "Անի Սարգսյան (5Ա)".
inline QString inClass(const QString& classLabel)
{
    return classLabel.isEmpty() ? QString() : QStringLiteral(" (") + classLabel + QLatin1Char(')');
}
inline QString studentLabel(const QString& name, const QString& lastName, const QString& classLabel)
{
    return name + QLatin1Char(' ') + lastName + inClass(classLabel);
}
// The definite dative of a last name: "Սարգսյան" becomes "Սարգսյանին", "Մարո" "Մարոյին".
inline QString dative(const QString& lastName)
{
    static const QString vowels = QStringLiteral("աեէըիոօ");
    const bool endsInVowel = !lastName.isEmpty() && vowels.contains(lastName.back());
    return lastName + (endsInVowel ? QStringLiteral("յին") : QStringLiteral("ին"));
}
inline QString removeStudent(const QString& name, const QString& lastName, const QString& classLabel)
{
    return QStringLiteral("Հեռացնե՞լ ") + name + QLatin1Char(' ') + dative(lastName) + inClass(classLabel);
}
// The student editor's title while a student is added to the class.
inline QString newStudentTitle(const QString& classLabel)
{
    return QStringLiteral("Նոր աշակերտ") + inClass(classLabel);
}
// Beside the date of birth while the chosen day, month and year do not exist together.
inline const QString noSuchDate = QStringLiteral("Այդպիսի ամսաթիվ չկա");
inline QString dateDoesNotExist(const QString& date)
{
    return date + QStringLiteral(" ամսաթիվը գոյություն չունի:");
}
inline QString birthDateInFuture(const QString& date)
{
    return QStringLiteral("Ծննդյան ամսաթիվը (") + date + QStringLiteral(") դեռ չի եկել:");
}
inline QString birthYearOutOfRange(int year, int first, int last)
{
    return QStringLiteral("Ծննդյան տարին (%1) պետք է լինի %2-ից %3 թվականների միջև:").arg(year).arg(first).arg(last);
}
// The import refuses such a date with this reason.
inline QString noSuchBirthDate(const QString& date)
{
    return QStringLiteral("Ծննդյան ամսաթիվը (") + date + QStringLiteral(") գոյություն չունի:");
}
inline QString unusualBirthYearReason(int year, int grade)
{
    const QString ordinal = grade == 1 ? QStringLiteral("-ին") : QStringLiteral("-րդ");
    return QStringLiteral("Ծննդյան տարին (%1) անսովոր է %2%3 դասարանի համար:").arg(year).arg(grade).arg(ordinal);
}
inline QString unusualBirthYear(int year, int grade)
{
    return unusualBirthYearReason(year, grade) + QStringLiteral("\nՊահպանե՞լ այնուամենայնիվ");
}
inline QString sameStudentInSchool(const QString& classes)
{
    return QStringLiteral("Դպրոցում արդեն կա նույն ազգանունով, անունով, հայրանունով և ծննդյան ամսաթվով աշակերտ (")
        + classes + QStringLiteral(" դասարան):\nՊահպանե՞լ այնուամենայնիվ");
}

// A class with more students than the student list holds is not listed.
inline QString tooManyToList(qint64 count, int listed)
{
    return QStringLiteral("Դասարանում կա %1 աշակերտ, իսկ ցուցակը կարող է ցույց տալ առավելագույնը %2 աշակերտ:\n"
                          "Դասարանի աշակերտները ցույց չեն տրվում:")
        .arg(count)
        .arg(listed);
}

inline const QString notAdded = QStringLiteral("Չհաջողվեց ավելացնել աշակերտին:");
inline const QString notChanged = QStringLiteral("Չհաջողվեց փոփոխել աշակերտի տվյալները:");
inline const QString notRemoved = QStringLiteral("Չհաջողվեց հեռացնել աշակերտին:");
// The search field of the main window and its list of found students.
inline const QString findStudent = QStringLiteral("Գտնել աշակերտ");
inline const QString findPlaceholder = QStringLiteral("Գտնել (Ctrl+F)");
inline const QString foundStudents = QStringLiteral("Գտնված աշակերտներ");
inline const QString noneFound = QStringLiteral("Այդպիսի աշակերտ չկա");
inline QString moreFound(int count)
{
    return QStringLiteral("… և ևս ") + QString::number(count) + QStringLiteral("՝ գրեք ավելին");
}
} // namespace StudentMessage
