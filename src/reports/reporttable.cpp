#include "reports/reporttable.h"

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString dateText(int day, int month, int year)
{
    return QStringLiteral("%1.%2.%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

QString cellText(const QVariant& cell)
{
    if (!cell.isValid())
        return {};
    if (cell.typeId() == QMetaType::QDate)
        return dateText(cell.toDate());
    return cell.toString();
}

ReportTable fileTable(const ReportTable& table)
{
    if (table.subjectColumn.isEmpty())
        return table;
    ReportTable withSubject = table;
    withSubject.columns.append(table.subjectColumn);
    for (QVariantList& row : withSubject.rows) {
        row.resize(table.columns.size());
        row.append(table.subject);
    }
    return withSubject;
}
