/*
 * Holds the Armenian texts of the import, for the preview window and for the headless import's
 * report. Fixed texts are inline constants and texts with values are inline functions, so that
 * many sources can include the header. Texts from a sheet or from the engine are joined with +,
 * and arg fills in numbers only, so a % in such a text is not read as a place marker. The colon
 * that closes a sentence stands for the Armenian full stop.
 */
#pragma once

#include <QString>
#include <QStringList>

// What the import tells the user about the columns and the rows of a sheet.
namespace ImportMessage {
inline QString missingColumns(const QStringList& fields)
{
    return QStringLiteral("Աղյուսակում չեն գտնվել այս սյունակները՝ ") + fields.join(QStringLiteral(", "))
        + QLatin1Char(':');
}
inline QString unreadableDate(const QString& text)
{
    return QStringLiteral("«Ծննդյան ամսաթիվ» դաշտում «") + text
        + QStringLiteral("» ամսաթիվ չէ (գրեք օր.ամիս.տարի, օրինակ՝ 05.03.2015):");
}
inline QString unreadableDatePart(const QString& field, const QString& text)
{
    return QStringLiteral("«") + field + QStringLiteral("» դաշտում «") + text + QStringLiteral("» թիվ չէ:");
}
inline const QString emptyDate = QStringLiteral("«Ծննդյան ամսաթիվ» դաշտը դատարկ է:");
inline const QString emptyClass = QStringLiteral("«Դասարան» դաշտը դատարկ է:");
inline QString unknownClass(const QString& text)
{
    return QStringLiteral("Դպրոցում «") + text + QStringLiteral("» դասարան չկա:");
}
inline QString inSchool(const QString& classLabel)
{
    return QStringLiteral("Աշակերտն արդեն կա դպրոցում (") + classLabel + QStringLiteral(" դասարան):");
}
inline QString repeatsRow(qint64 row)
{
    return QStringLiteral("Նույն աշակերտը արդեն կա %1-րդ տողում:").arg(row);
}
inline const QString ready = QStringLiteral("Պատրաստ է");

// The preview of the window.
inline const QString command = QStringLiteral("Ներմուծել աշակերտներին…");
// In Qt's filter form: the description, then the patterns in brackets, separated by blanks.
inline const QString fileFilter = QStringLiteral("Աղյուսակներ (*.xlsx *.ods *.csv)");
inline const QString previewTitle = QStringLiteral("Աշակերտների ներմուծում");
inline const QString sheetLabel = QStringLiteral("Թերթ՝");
inline const QString encodingLabel = QStringLiteral("Կոդավորում՝");
inline const QString importButton = QStringLiteral("Ներմուծել");
inline const QString cancelButton = QStringLiteral("Չեղարկել");
inline const QString rowHeading = QStringLiteral("Տող");
inline const QString statusHeading = QStringLiteral("Վիճակ");
inline const QString readAs = QStringLiteral("Սյունակը՝");
inline QString previewSummary(qsizetype ready, qsizetype refused, qsizetype inSchool)
{
    // The parameters hide the namespace's own ready and inSchool here. The order of the arg calls
    // matters, as each fills the lowest marker left: 25, 3 and 2 read as 25 ready, 3 refused and 2
    // already in the school.
    return QStringLiteral("Պատրաստ՝ %1, մերժված՝ %2, արդեն դպրոցում՝ %3:").arg(ready).arg(refused).arg(inSchool);
}
inline const QString notImported = QStringLiteral("Չհաջողվեց ներմուծել աշակերտներին:");

// The headless import's report.
inline QString rowLine(qint64 row, const QString& reason)
{
    return QStringLiteral("Տող %1. ").arg(row) + reason;
}
inline QString nothingStored(int refused)
{
    return QStringLiteral("Ոչինչ չի պահվել. %1 տող պատրաստ չէ (--skip-refused՝ պահելու մնացածը):").arg(refused);
}
inline QString studentsStored(int count)
{
    return QStringLiteral("Ավելացվել է %1 աշակերտ:").arg(count);
}
inline const QString emptySheet = QStringLiteral("Աղյուսակը դատարկ է:");
inline const QString noSchoolInFile = QStringLiteral("Դպրոցի ֆայլում դպրոց ընտրված չէ:");
inline const QString noTemporaryFolder = QStringLiteral("Ժամանակավոր թղթապանակը հնարավոր չէ ստեղծել:");
inline QString withDetail(const QString& text, const QString& detail)
{
    // The text comes without its closing colon, which is added here after the detail: "X" with
    // "disk full" gives "X (disk full):", and with an empty detail "X:".
    if (detail.isEmpty())
        return text + QLatin1Char(':');
    return text + QStringLiteral(" (") + detail + QStringLiteral("):");
}
inline QString schoolFileUnreadable(const QString& detail)
{
    return withDetail(QStringLiteral("Դպրոցի ֆայլը հնարավոր չէ բացել. այն վնասված է կամ դպրոցի ֆայլ չէ"), detail);
}
inline QString schoolDataDamaged(const QString& detail)
{
    return withDetail(QStringLiteral("Դպրոցի ֆայլի տվյալները վնասված են"), detail);
}
// An engine failure of a known cause: the cause in the user's words, the engine's text after it.
inline QString engineFailure(QString cause, const QString& detail)
{
    // A cause that already ends in a colon loses it first, as withDetail adds one; otherwise "X:"
    // with "disk full" would read "X: (disk full):". The cause is taken by value, so the caller's
    // text stays unchanged.
    if (cause.endsWith(QLatin1Char(':')))
        cause.chop(1);
    return withDetail(cause, detail);
}
inline QString schoolFileNotSaved(const QString& detail)
{
    return withDetail(QStringLiteral("Դպրոցի ֆայլը հնարավոր չէ պահել, այն մնացել է առաջվա պես"), detail);
}
} // namespace ImportMessage
