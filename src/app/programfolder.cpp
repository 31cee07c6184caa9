/*
 * Finds the program's folder through Linux's /proc/self/exe link.
 */
#include "app/programfolder.h"

#include <QFile>
#include <QFileInfo>

QString programFolder()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}
