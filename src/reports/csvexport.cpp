/*
 * Writes a report table as CSV. csvText takes the table through fileTable, then builds the header
 * and the rows with the same csvLine, so both follow the same quoting; writeCsv puts the bytes on
 * disk.
 */
#include "reports/csvexport.h"

#include <QSaveFile>

namespace {

QString csvField(const QVariant& cell)
{
    QString field = cell.typeId() == QMetaType::QDate ? cell.toDate().toString(Qt::ISODate) : cellText(cell);
    // Quotes inside a field are doubled before the outer ones are added: a"b,c becomes "a""b,c".
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n'))
        || field.contains(QLatin1Char('\r')))
        field = QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return field;
}

QString csvLine(const QVariantList& cells)
{
    QStringList fields;
    for (const QVariant& cell : cells)
        fields.append(csvField(cell));
    return fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

} // namespace

QByteArray csvText(const ReportTable& report)
{
    const ReportTable table = fileTable(report);
    QString text = csvLine(QVariantList(table.columns.cbegin(), table.columns.cend()));
    for (const QVariantList& row : table.rows)
        text += csvLine(row);
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QString writeCsv(const ReportTable& table, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The result of write is not needed here: QSaveFile remembers a failed write, and commit then
    // returns false and leaves an existing file as it was.
    file.write(csvText(table));
    if (!file.commit())
        return file.errorString();
    return {};
}
