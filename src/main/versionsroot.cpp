#include "main/versionsroot.h"

#include <QDir>
#include <QStandardPaths>

// Also read before the application object exists: the folder and name are given in full.
QString userVersionsRoot()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral(PELORIN_APP_ID "/versions"));
}
