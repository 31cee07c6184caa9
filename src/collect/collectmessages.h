#pragma once

#include <QString>
#include <QStringList>

// What the collector says about a file, in the office's language; the system's own words, where
// there are any, follow in parentheses.
namespace CollectMessage {

inline QString withCause(const QString& phrase, const QString& cause)
{
    return cause.isEmpty() ? phrase : phrase + QStringLiteral(" (") + cause + QLatin1Char(')');
}

inline const QString undecodable = QStringLiteral("Ֆայլը հնարավոր չէ վերծանել");
inline const QString tooLarge = QStringLiteral("Ֆայլն ավելի մեծ է, քան դպրոցի ֆայլը կարող է լինել");
inline const QString noSchool = QStringLiteral("Ֆայլում դպրոց չկա");
inline const QString noTemporaryFolder = QStringLiteral("Ժամանակավոր թղթապանակը հնարավոր չէ ստեղծել");

inline QString notWholeNumber(const QString& table, const QString& column)
{
    return QStringLiteral("%1.%2 սյունակի արժեքն ամբողջ թիվ չէ").arg(table, column);
}

inline QString notText(const QString& table, const QString& column)
{
    return QStringLiteral("%1.%2 սյունակի արժեքը տեքստ չէ").arg(table, column);
}

// One text, however the file came to be superseded, so that a second run rewrites nothing.
inline QString superseded(const QString& newerPath)
{
    return QStringLiteral("Հավաքված է այս դպրոցի ավելի նոր ֆայլը՝ ") + newerPath;
}

inline QString referenceRowsDiffer(const QStringList& tables)
{
    return QStringLiteral("Տեղեկատու տողերը տարբերվում են արդեն հավաքվածներից՝ ") + tables.join(QStringLiteral(", "));
}

} // namespace CollectMessage
