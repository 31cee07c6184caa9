#pragma once

#include "main/schoolfilefailure.h"

#include <QString>
#include <QStringList>

// What the new school year's command tells the user, through the program's message dialog.
namespace SchoolYearMessage {
// A leaving class as the question lists it: "12Ա (25 աշակերտ)".
inline QString leavingClass(const QString& classLabel, int students)
{
    return QStringLiteral("%1 (%2 աշակերտ)").arg(classLabel).arg(students);
}
// copyName: the name the school file's copy will take beside it.
inline QString confirm(const QString& copyName, const QStringList& leavingClasses)
{
    const QString leaving = leavingClasses.isEmpty() ? QStringLiteral("12-րդ դասարաններ չկան:")
                                                     : QStringLiteral("Դպրոցն ավարտում են և այս ֆայլից կհեռացվեն՝\n")
            + leavingClasses.join(QStringLiteral(", ")) + QLatin1Char(':');
    return QStringLiteral("Նոր ուսումնական տարի:\nԴպրոցի ֆայլի այս պահի վիճակը կպահպանվի նրա կողքին՝\n") + copyName
        + QStringLiteral(
               "\nԲոլոր դասարանները կփոխադրվեն մեկ դասարան վեր՝ պահպանելով իրենց տառը:\n10-րդ դասարան դարձողները "
               "կստանան «Ընդհանուր» տիպը, որը հետո կարելի է փոխել:\n")
        + leaving + QStringLiteral("\nՇարունակե՞լ");
}
inline QString started(const QString& copyPath)
{
    return QStringLiteral("Նոր ուսումնական տարին սկսված է:\nԱնցած տարվա տվյալները պահպանված են ֆայլում՝\n") + copyPath
        + QStringLiteral("\nՆախկին վիճակին վերադառնալու համար բացեք այդ ֆայլը:");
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
