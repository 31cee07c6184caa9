/*
 * Words the failures of school file operations for the user in Armenian, with the system's detail
 * added to the phrase where there is one.
 */
#include "storage/schoolfilefailure.h"

QString schoolFileFailurePhrase(SchoolFileError error)
{
    switch (error) {
    case SchoolFileError::None:
        break;
    case SchoolFileError::DatabaseUnreadable:
        return QStringLiteral("Աշխատանքային տվյալների բազան հնարավոր չէ կարդալ");
    case SchoolFileError::WorkFolderUnwritable:
        return QStringLiteral("Աշխատանքային թղթապանակում հնարավոր չէ գրել");
    case SchoolFileError::TargetUnwritable:
        return QStringLiteral("Դպրոցի ֆայլը հնարավոր չէ գրել");
    case SchoolFileError::SourceUnreadable:
        return QStringLiteral("Ֆայլը չկա կամ հնարավոր չէ կարդալ");
    case SchoolFileError::NotASchoolFile:
        return QStringLiteral("Ֆայլը դպրոցի ֆայլ չէ");
    case SchoolFileError::DamagedEntry:
        return QStringLiteral("Ֆայլը վնասված է");
    case SchoolFileError::ChangedOnDisk:
        return QStringLiteral("Ֆայլը սկավառակի վրա փոխվել է այն բացելուց հետո");
    }
    // Reached for None, which has no phrase. The switch has no default, so a compiler can warn
    // when a new error kind is not handled.
    return QString();
}

QString schoolFileFailureText(const SchoolFileResult& failure)
{
    const QString kind = schoolFileFailurePhrase(failure.error);
    // Some failures, such as ChangedOnDisk, come without detail; the phrase then stands without a
    // colon.
    if (failure.detail.isEmpty())
        return kind;
    return kind + QStringLiteral(":\n") + failure.detail;
}
