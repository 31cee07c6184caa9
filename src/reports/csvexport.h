#pragma once

#include "reports/reporttable.h"

#include <QByteArray>
#include <QString>

// The table as CSV: a header row, then the rows; fields separated by commas, quoted where
// they hold a comma, a quote or a line break, lines ended by CR LF, UTF-8 with a byte-order
// mark so that spreadsheet programs read the Armenian letters as such. Dates as yyyy-MM-dd.
QByteArray csvText(const ReportTable& table);

// Writes the file whole or not at all; the reason on failure, empty on success.
QString writeCsv(const ReportTable& table, const QString& path);
