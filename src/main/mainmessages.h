/*
 * Composes the Armenian texts of the main window's messages and questions; showing them is left to
 * the caller. Fixed texts are constants, while those that name a file or a time are functions.
 * Texts about a failed operation take the SchoolFileResult and include schoolFileFailureText, so
 * the reason stands beneath what failed.
 */
#pragma once

#include "storage/schoolfilefailure.h"

#include <QString>

// What the main window tells the user, through the program's message dialog.
namespace MainMessage {
inline const QString fillEmptyFields = QStringLiteral(" Լրացնել դատարկ դաշտերը ");
inline QString schoolFileExists(const QString& fileName)
{
    return QStringLiteral("Տվյալ դպրոցի ֆայլն արդեն գոյություն ունի:Փոփոխություններ կատարելու համար \n\rբացել այն (")
        + fileName + QLatin1Char(')');
}
inline QString schoolFileCreated(const QString& fileName)
{
    return QStringLiteral("Տվյալ դպրոցի ֆայլն ստեղծվել է:\n\r (") + fileName + QLatin1Char(')');
}
// Ends without a line break, so autosaveFailed begins each of its additions with one.
inline QString schoolFileNotSaved(const QString& fileName, const SchoolFileResult& failure)
{
    return QStringLiteral("Չհաջողվեց պահպանել դպրոցի ֆայլը:\n(") + fileName + QStringLiteral(")\n")
        + schoolFileFailureText(failure);
}
// The saving after a change failed: it is tried again, and the work stays.
inline QString autosaveFailed(const QString& fileName, const SchoolFileResult& failure)
{
    // A file changed by someone else is not retried, so this text says that it will not be
    // overwritten and that closing will offer a new name. Other failures point to the menu path
    // for Save as, whose wording must match the titles in createMainMenu.
    if (failure.error == SchoolFileError::ChangedOnDisk)
        return schoolFileNotSaved(fileName, failure)
            + QStringLiteral("\nԱյն չի վերագրվի. փակելիս ծրագիրը կառաջարկի պահպանել աշխատանքը նոր անունով:");
    return schoolFileNotSaved(fileName, failure)
        + QStringLiteral("\nԱշխատանքը չի կորել. այլ տեղում պահպանելու համար ընտրել Ֆայլ → Պահպանել որպես…");
}
inline QString schoolFileNotOpened(const QString& fileName, const SchoolFileResult& failure)
{
    return QStringLiteral("Ֆայլը հնարավոր չէ բացել կամ այն դպրոցի ֆայլ չէ:\n(") + fileName + QStringLiteral(")\n")
        + schoolFileFailureText(failure);
}
inline QString templateNotOpened(const QString& fileName, const SchoolFileResult& failure)
{
    return QStringLiteral("Չհաջողվեց բացել ձևանմուշ ֆայլը:\n(") + fileName + QStringLiteral(")\n")
        + schoolFileFailureText(failure);
}
// A yes/no question. It promises that the work will be offered for recovery at the next start, so
// the working database must outlast a close confirmed here.
inline QString closeWithoutSaving(const QString& fileName, const SchoolFileResult& failure)
{
    return QStringLiteral("Չհաջողվեց պահպանել դպրոցի ֆայլը (") + fileName + QStringLiteral("):\n")
        + schoolFileFailureText(failure)
        + QStringLiteral("\nԱշխատանքը չի կորչի. ծրագրի հաջորդ գործարկման ժամանակ այն կառաջարկվի վերականգնել:")
        + QStringLiteral("\nՓակե՞լ ծրագիրն առանց պահպանելու");
}
inline const QString storeTypedDetails
    = QStringLiteral("Դպրոցի տվյալները փոփոխված են, բայց չեն հաստատվել:\nՊահպանե՞լ դրանք");
// Unlike schoolFileExists, which tells the user to open the existing file, this asks whether to
// replace it with the unconfirmed details.
inline QString replaceExistingFile(const QString& fileName)
{
    return QStringLiteral("Տվյալ դպրոցի ֆայլն արդեն գոյություն ունի (") + fileName
        + QStringLiteral("):\nՓոխարինե՞լ այն չհաստատված տվյալներով");
}
// Before New empties the screen of the school shown; fileName is empty while no file holds it.
inline QString startNewSchool(const QString& fileName)
{
    // The parentheses keep the closing question on both branches; without them it would join only
    // the text with the file name, and an empty fileName would give a statement with nothing to
    // answer.
    return (fileName.isEmpty()
                ? QStringLiteral("Չհաստատված տվյալները կկորչեն, և էկրանը կմաքրվի:")
                : QStringLiteral("Դպրոցի ֆայլը (") + fileName + QStringLiteral(") կպահպանվի, և էկրանը կմաքրվի:"))
        + QStringLiteral("\nՍկսե՞լ նոր դպրոց");
}
inline const QString versionsNeedSchoolFile
    = QStringLiteral("Նախորդ տարբերակները պահվում են դպրոցի ֆայլի համար:\nՆախ բացել կամ ստեղծել դպրոցի ֆայլը");
// The text promises that the present state is kept among the earlier versions, so a restore must
// store it before replacing the file. The time is inserted as given, already formatted for the
// user.
inline QString restoreVersion(const QString& fileName, const QString& time)
{
    return QStringLiteral("Դպրոցի ֆայլը (") + fileName + QStringLiteral(") կվերադառնա ") + time
        + QStringLiteral(" տարբերակին, իսկ ներկայիս վիճակը կպահվի նախորդ տարբերակների մեջ:\nՎերականգնե՞լ");
}
inline QString versionNotRestored(const QString& time, const SchoolFileResult& failure)
{
    return QStringLiteral("Չհաջողվեց վերականգնել ") + time + QStringLiteral(" տարբերակը:\n")
        + schoolFileFailureText(failure);
}
} // namespace MainMessage
