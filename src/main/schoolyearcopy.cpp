/*
 * Names the copy of a school file for the school year that has ended, with the existence test
 * passed in so that the numbering does not depend on the disk.
 */
#include "main/schoolyearcopy.h"

#include <QDir>
#include <QFileInfo>

QString endingSchoolYear(int calendarYear)
{
    return QStringLiteral("%1-%2").arg(calendarYear - 1).arg(calendarYear);
}

QString schoolYearCopyPath(const QString& schoolFile, const QString& years, const PathTaken& taken)
{
    const QFileInfo file(schoolFile);
    const QString stem = file.dir().filePath(file.completeBaseName() + QLatin1Char('_') + years);
    QString path = stem + QStringLiteral(".dprc");
    // If "A_2025-2026.dprc" is taken, "A_2025-2026 (2).dprc" is tried next.
    for (int number = 2; taken(path); ++number)
        path = stem + QStringLiteral(" (%1).dprc").arg(number);
    return path;
}

QString schoolYearCopyPath(const QString& schoolFile, const QString& years)
{
    return schoolYearCopyPath(schoolFile, years, [](const QString& path) { return QFileInfo::exists(path); });
}
