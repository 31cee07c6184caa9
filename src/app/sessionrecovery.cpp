#include "app/sessionrecovery.h"

#include "app/appglobals.h"
#include "app/startupmessages.h"
#include "app/workfolderchoice.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "ui/usermessages.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The template is where a new school starts; its work belongs to no school file yet.
QString knownOrigin()
{
    const QString origin = workingDatabaseOrigin();
    if (origin.isEmpty() || QFileInfo(origin) == QFileInfo(g_szTemplateFile))
        return {};
    return origin;
}

} // namespace

QString unusedRecoveryFileName(const QString& folder, const QDateTime& when)
{
    const QDir dir(folder);
    const QString stem = QStringLiteral("վերականգնված_") + when.toString(QStringLiteral("yyyy-MM-dd_HH-mm"));
    QString name = stem + QStringLiteral(".dprc");
    for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
        name = stem + QStringLiteral("_%1.dprc").arg(n);
    return dir.filePath(name);
}

bool recoverInterruptedSession()
{
    if (!QFileInfo::exists(workingDatabasePath())) {
        forgetWorkingDatabaseOrigin();
        return true;
    }
    const QString origin = knownOrigin();
    if (!askYesNo(StartupMessage::recoverWork(origin))) {
        removeWorkingDatabase();
        return true;
    }

    QString notes;
    if (!origin.isEmpty()) {
        const SchoolFileResult saved = SaveSchoolFile(origin);
        if (saved) {
            showMessage(StartupMessage::workRecovered(origin));
            return true;
        }
        notes = StartupMessage::schoolFileNotWritten(origin, saved.detail);
    }
    const QString elsewhere = unusedRecoveryFileName(workFolderParent(), QDateTime::currentDateTime());
    const SchoolFileResult saved = SaveSchoolFile(elsewhere);
    if (!saved) {
        showMessage(notes + StartupMessage::workNotRecovered(workingDatabasePath(), saved.detail));
        return false;
    }
    showMessage(notes + StartupMessage::workRecovered(elsewhere));
    return true;
}
