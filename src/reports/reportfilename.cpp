/*
 * Builds a report's path from cleaned name parts; a part left empty is dropped, so no stray "_"
 * stands in for it.
 */
#include "reports/reportfilename.h"

#include "storage/safefilename.h"

#include <QDir>

QString reportFileName(const QString& folder, const QString& school, const QString& subject, const QString& kind,
                       const QString& extension)
{
    QStringList parts;
    for (const QString& part : {school, subject, kind}) {
        // Runs of blanks shrink to one first: "N  5" becomes "N_5".
        const QString cleaned
            = withoutUnsafeFileNameCharacters(part).simplified().replace(QLatin1Char(' '), QLatin1Char('_'));
        if (!cleaned.isEmpty())
            parts.append(cleaned);
    }
    return QDir(folder).filePath(parts.join(QLatin1Char('_')) + QLatin1Char('.') + extension);
}
