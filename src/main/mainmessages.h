#pragma once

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
inline QString schoolFileNotSaved(const QString& fileName)
{
    return QStringLiteral("Չհաջողվեց պահպանել դպրոցի ֆայլը:\n(") + fileName + QLatin1Char(')');
}
inline QString schoolFileNotOpened(const QString& fileName)
{
    return QStringLiteral("Ֆայլը հնարավոր չէ բացել կամ այն դպրոցի ֆայլ չէ:\n(") + fileName + QLatin1Char(')');
}
inline QString templateNotOpened(const QString& fileName)
{
    return QStringLiteral("Չհաջողվեց բացել ձևանմուշ ֆայլը:\n(") + fileName + QLatin1Char(')');
}
inline QString closeWithoutSaving(const QString& fileName)
{
    return QStringLiteral("Չհաջողվեց պահպանել դպրոցի ֆայլը (") + fileName
        + QStringLiteral("):\nՓակե՞լ ծրագիրն առանց պահպանելու");
}
inline QString replaceExistingFile(const QString& fileName)
{
    return QStringLiteral("Տվյալ դպրոցի ֆայլն արդեն գոյություն ունի (") + fileName
        + QStringLiteral("):\nՓոխարինե՞լ այն չհաստատված տվյալներով");
}
} // namespace MainMessage
