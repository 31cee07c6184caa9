#include "main/schoolfilename.h"

#include "res/maindialogids.h"
#include "storage/safefilename.h"
#include "storage/workfolder.h"
#include "ui/dialogbuilder.h"
#include "ui/templatedialog.h"

#include <QDir>
#include <QFileInfo>

QString BuildSchoolFileName(const QString& folder, const QString& state, const QString& school)
{
    const QString cleanedSchool = withoutUnsafeFileNameCharacters(school);
    // A state's name comes from the school file itself: it must not lead out of the folder.
    const QString cleanedState = QString(state).remove(QLatin1Char('/'));
    return QDir(folder).filePath(cleanedState + QLatin1Char('_') + cleanedSchool + QStringLiteral(".dprc"));
}

QString BuildSchoolFileName(const TemplateDialog& window)
{
    return BuildSchoolFileName(QFileInfo(g_szWorkDir).absolutePath(), controlText(window.GetDlgItem(IDC_STATE_LIST)),
                               controlText(window.GetDlgItem(IDC_SCHOOL_LIST)));
}
