#pragma once

#include <QString>

// What the assessment dialog tells the user, through the program's message dialog.
namespace AssessmentMessage {
inline const QString chooseSubject = QStringLiteral("Ընտրեք    առարկան              ");
inline const QString fillEmptyFields = QStringLiteral("Լրացնել բոլոր դատարկ դաշտերը");
inline const QString noSemesters = QStringLiteral("Դպրոցի ֆայլում կիսամյակներ չկան");
inline QString noSubjectsInGrade(const QString& classNumber)
{
    const QString ordinal = classNumber.trimmed() == QLatin1String("1") ? QStringLiteral("-ին") : QStringLiteral("-րդ");
    return QStringLiteral("Դպրոցի ֆայլում ") + classNumber + ordinal + QStringLiteral(" դասարանի առարկաներ չկան");
}
inline QString resultOutOfScale(const QString& semester)
{
    return QStringLiteral("«") + semester + QStringLiteral("» դաշտում գրեք 0-ից 10 գնահատական");
}
// The dialog's title: the student, then the chosen subject, or what the dialog is for while none is.
inline QString title(const QString& student, const QString& subject)
{
    return student + QStringLiteral(" — ") + (subject.isEmpty() ? QStringLiteral("գնահատականներ") : subject);
}
} // namespace AssessmentMessage
