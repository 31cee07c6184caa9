/*
 * Builds the Armenian texts the gradebook shows, with functions where a value is filled in and
 * constants elsewhere.
 */
#pragma once

#include "assessment/resultscale.h"

#include <QString>

// What the gradebook tells the user in its status line and its title.
namespace GradebookMessage {
inline QString title(const QString& classLabel)
{
    return QStringLiteral("Գնահատականներ — ") + classLabel + QStringLiteral(" դասարան");
}
inline QString refused(const QString& typed)
{
    // The upper limit comes from HighestResult, so the text follows the scale; the lower limit 0
    // is written into the text.
    return QStringLiteral("«") + typed + QStringLiteral("» գնահատական չէ. գրեք 0-ից ") + QString::number(HighestResult)
        + QStringLiteral(" ամբողջ թիվ կամ թողեք դատարկ");
}
inline QString stored(int rows)
{
    // For 3 rows the text ends in "(3 տող)".
    return QStringLiteral("Պահպանված է (") + QString::number(rows) + QStringLiteral(" տող)");
}
// Being inline, each constant is one object shared by the files that include this header.
inline const QString notStored = QStringLiteral("Գնահատականները չպահպանվեցին:");
inline const QString pasteTooLarge = QStringLiteral("Աղյուսակից դուրս ընկնող արժեքները բաց են թողնված");
inline const QString bySemester = QStringLiteral("Ըստ կիսամյակի");
inline const QString byStudent = QStringLiteral("Ըստ աշակերտի");
} // namespace GradebookMessage
