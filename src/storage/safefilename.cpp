/*
 * Filters a text character by character against a fixed set, keeping the others in order.
 */
#include "storage/safefilename.h"

QString withoutUnsafeFileNameCharacters(const QString& text)
{
    static const QString removed = QStringLiteral("\\/:*?\"<>|.");
    QString cleaned;
    for (const QChar c : text) {
        if (!removed.contains(c))
            cleaned += c;
    }
    return cleaned;
}
