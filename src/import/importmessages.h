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
} // namespace ImportMessage
