#pragma once

#include "storage/schoolfilefailure.h"

#include <QString>
#include <QStringList>

// What the new school year's command tells the user, through the program's message dialog.
namespace SchoolYearMessage {
// A leaving class as the question lists it: "12Ա (25 աշակերտ)".
inline QString leavingClass(const QString& classLabel, int students)
{
    return QStringLiteral("%1 (%2 աշակերտ)").arg(classLabel).arg(students);
}
// The message dialog is as wide as the longer of the first line and the rest: the two are kept
// about even. years: the school year that ends ("2025-2026").
inline QString confirm(const QString& years, const QStringList& leavingClasses)
{
    const QString leaving = leavingClasses.isEmpty() ? QStringLiteral("12-րդ դասարաններ չկան, բոլոր դասարանները")
                                                     : QStringLiteral("Դպրոցն ավարտում են ")
            + leavingClasses.join(QStringLiteral(", ")) + QStringLiteral(", մյուս դասարանները");
    return leaving + QStringLiteral(" կբարձրանան մեկ դասարանով:\nՏառը կմնա, 10-րդները կստանան «Ընդհանուր» տիպը: Նախ ")
        + years + QStringLiteral(" ուստարին կպահպանվի առանձին ֆայլում: Շարունակե՞լ");
}
inline QString started(const QString& copyPath)
{
    return QStringLiteral("Անցած ուստարին պահպանված է՝ ") + copyPath
        + QStringLiteral("\nՆոր ուսումնական տարին սկսված է: Վերադառնալու համար բացեք այդ ֆայլը:");
}
inline QString copyNotSaved(const QString& copyPath, const SchoolFileResult& failure)
{
    return QStringLiteral("Չհաջողվեց պահպանել անցած տարվա ֆայլը, ոչինչ չի փոխվել:\n(") + copyPath
        + QStringLiteral(")\n") + schoolFileFailureText(failure);
}
inline const QString noSchoolFile
    = QStringLiteral("Նոր ուսումնական տարի սկսելու համար դպրոցը նախ պետք է հաստատել, որ ստեղծվի նրա ֆայլը:");
// The heading of its database-error report.
inline const QString notStarted = QStringLiteral("Չհաջողվեց սկսել նոր ուսումնական տարին, դպրոցի ֆայլը մնաց անփոփոխ:");
} // namespace SchoolYearMessage
