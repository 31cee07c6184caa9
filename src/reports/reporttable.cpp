/*
 * Gives cells their readable text and adds the subject column for the files.
 */
#include "reports/reporttable.h"

#include "ui/datetext.h"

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
        // Pads a short row with empty cells: with 5 columns, a row of 3 grows to 5 and the subject
        // lands at index 5.
        row.resize(table.columns.size());
        row.append(table.subject);
    }
    return withSubject;
}
