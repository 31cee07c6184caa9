/*
 * Writes a report as a workbook of one sheet through the function table of the xlsx library.
 * writeXlsx takes the table from fileTable, so the subject column is included, then sets up the
 * sheet and its formats, writes the header in row 0 and the data below it, and ends with finish(),
 * whose result is the caller's answer. The helpers above it fit names, header text and widths to
 * what a sheet accepts.
 */
#include "reports/xlsxexport.h"

#include "ui/datetext.h"
#include "xlsx/partialworkbook.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr int SheetNameLength = 31;
constexpr int HeaderTextLength = 255;

// Sheet names may not hold these, and are at most 31 characters long.
QString sheetName(const QString& subject)
{
    static const QRegularExpression removed(QStringLiteral("[\\[\\]:*?/\\\\']"));
    // Removal comes before the cut, so that dropped characters do not use up the length: "7/Ա"
    // becomes "7Ա". A name with nothing left becomes "1", as a sheet name may not be empty.
    QString name = QString(subject).remove(removed);
    name = name.trimmed().left(SheetNameLength);
    return name.isEmpty() ? QStringLiteral("1") : name;
}

QString pageHeader(const ReportTable& table)
{
    const ReportHeading& heading = table.heading;
    QString left = heading.school + QStringLiteral(", ") + heading.region + QStringLiteral(", ") + heading.state;
    QString right = table.title + QStringLiteral(", ") + table.subject + QStringLiteral(", ") + dateText(heading.date);
    // In a page header "&" starts a control code, such as the &L and &R below that choose the left
    // and right section, so one in the data is doubled.
    left.replace(QLatin1Char('&'), QStringLiteral("&&"));
    right.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QString(QStringLiteral("&L") + left + QStringLiteral("&R") + right).left(HeaderTextLength);
}

double columnWidth(const ReportTable& table, int column)
{
    qsizetype widest = table.columns.value(column).size();
    for (const QVariantList& row : table.rows)
        widest = std::max(widest, cellText(row.value(column)).size());
    // Widths count characters, with 2 to spare: 10 characters give 12, an empty column is raised
    // from 2 to 4, and 60 characters are held at 50.
    return std::clamp(double(widest) + 2, 4.0, 50.0);
}

} // namespace

QString writeXlsx(const ReportTable& report, const QString& path)
{
    const ReportTable table = fileTable(report);
    PartialWorkbook workbook(path);
    if (const QString failure = workbook.failure(); !failure.isEmpty())
        return failure;
    const XlsxLibrary& lxw = workbook.lxw();

    lxw_worksheet* sheet = lxw.workbook_add_worksheet(workbook.get(), sheetName(table.subject).toUtf8().constData());
    lxw_format* bold = lxw.workbook_add_format(workbook.get());
    lxw.format_set_bold(bold);
    lxw.format_set_bottom(bold, LXW_BORDER_THIN);
    lxw_format* dateFormat = lxw.workbook_add_format(workbook.get());
    lxw.format_set_num_format(dateFormat, "dd.mm.yyyy");
    if (!sheet)
        return QStringLiteral("the worksheet cannot be created");

    lxw.worksheet_set_header(sheet, pageHeader(table).toUtf8().constData());
    // Row 0 is repeated on each printed page; the next call keeps it in view while scrolling.
    lxw.worksheet_repeat_rows(sheet, 0, 0);
    lxw.worksheet_freeze_panes(sheet, 1, 0);
    for (int column = 0; column < table.columns.size(); ++column) {
        lxw.worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), columnWidth(table, column), nullptr);
        lxw.worksheet_write_string(sheet, 0, lxw_col_t(column), table.columns.at(column).toUtf8().constData(), bold);
    }
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVariantList& row = table.rows.at(r);
        // Row 0 holds the column titles, so data row 0 goes to sheet row 1.
        const lxw_row_t sheetRow = lxw_row_t(r + 1);
        for (int column = 0; column < row.size(); ++column) {
            const QVariant& cell = row.at(column);
            const lxw_col_t sheetColumn = lxw_col_t(column);
            // A skipped cell stays blank in the sheet, so a semester not graded yet does not turn
            // into 0 or an empty text.
            if (!cell.isValid())
                continue;
            if (cell.typeId() == QMetaType::QDate) {
                const QDate date = cell.toDate();
                // The time of day is zero; dateFormat makes the stored number show as a date.
                lxw_datetime value {date.year(), date.month(), date.day(), 0, 0, 0.0};
                lxw.worksheet_write_datetime(sheet, sheetRow, sheetColumn, &value, dateFormat);
            } else if (cell.typeId() == QMetaType::LongLong || cell.typeId() == QMetaType::Int) {
                // Kept as a number so that the sheet can calculate with it; other types fall
                // through to text.
                lxw.worksheet_write_number(sheet, sheetRow, sheetColumn, cell.toDouble(), nullptr);
            } else {
                lxw.worksheet_write_string(sheet, sheetRow, sheetColumn, cell.toString().toUtf8().constData(), nullptr);
            }
        }
    }
    return workbook.finish();
}
