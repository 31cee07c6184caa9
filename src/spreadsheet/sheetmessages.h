/*
 * Builds the Armenian texts that readers put into Spreadsheet::refusal. Fixed reasons are
 * constants, and those that name an entry, a row or a bound are functions filling in the values.
 * Everything is inline, so the header can be included in several source files without duplicate
 * definitions.
 */
#pragma once

#include <QString>

// Why a spreadsheet is not read, as the user is told.
namespace SheetMessage {
inline QString tooLarge(qint64 bytes, qint64 limit)
{
    // Each arg() fills the lowest marker left, so the size goes to %1 and the limit to %2.
    return QStringLiteral("Ֆայլը չափազանց մեծ է (%1 բայթ, առավելագույնը՝ %2):").arg(bytes).arg(limit);
}
inline const QString notAPackage = QStringLiteral("Ֆայլը ZIP փաթեթ չէ. այն XLSX կամ ODS աղյուսակ չէ:");
inline QString missingEntry(const QString& entry)
{
    // The entry name is joined on, not passed through arg(), so a percent sign in it stays as it
    // is.
    return QStringLiteral("Աղյուսակում բացակայում է «") + entry + QStringLiteral("» մասը:");
}
inline QString damagedEntry(const QString& entry, const QString& detail)
{
    return QStringLiteral("Աղյուսակի «") + entry + QStringLiteral("» մասը վնասված է (") + detail + QStringLiteral("):");
}
inline QString entryTooLarge(const QString& entry, qint64 limit)
{
    // arg() applies to the last literal alone, before the joining, and so cannot touch the entry
    // name.
    return QStringLiteral("Աղյուսակի «") + entry + QStringLiteral("» մասը բացված ավելի մեծ է, քան %1 բայթ:").arg(limit);
}
inline const QString tooManyEntries = QStringLiteral("Փաթեթում չափազանց շատ ֆայլեր կան:");
inline QString tooManySheets(int limit)
{
    return QStringLiteral("Աղյուսակում %1-ից ավելի թերթեր կան:").arg(limit);
}
inline QString tooManyRows(qint64 limit)
{
    return QStringLiteral("Աղյուսակում %1-ից ավելի լրացված տողեր կան:").arg(limit);
}
inline QString rowBeyond(qint64 limit)
{
    return QStringLiteral("Աղյուսակում լրացված բջիջ կա %1-րդ տողից հետո:").arg(limit);
}
inline QString columnBeyond(qint64 limit)
{
    return QStringLiteral("Աղյուսակում լրացված բջիջ կա %1-րդ սյունակից հետո:").arg(limit);
}
// The XLSX reader also gives this reason when shared strings or cell formats exceed the same
// bound.
inline QString tooManyCells(qint64 limit)
{
    return QStringLiteral("Աղյուսակում %1-ից ավելի բջիջներ կան:").arg(limit);
}
// row is the sheet's own row number, counted from 1.
inline QString cellTooLong(qint64 row, qint64 limit)
{
    return QStringLiteral("%1-րդ տողի բջիջում %2-ից ավելի նշաններ կան:").arg(row).arg(limit);
}
inline QString unclosedQuote(qint64 row)
{
    return QStringLiteral("%1-րդ տողում սկսված չակերտը չի փակվում:").arg(row);
}
inline const QString unknownKind = QStringLiteral("Ընթերցվում են միայն XLSX, ODS և CSV ֆայլերը:");
inline QString unreadable(const QString& reason)
{
    return QStringLiteral("Ֆայլը հնարավոր չէ կարդալ. ") + reason;
}
} // namespace SheetMessage
