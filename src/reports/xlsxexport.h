#pragma once

#include "reports/reporttable.h"

#include <QString>

// Writes the table as a workbook of one sheet: the header row frozen, numbers as numbers,
// dates as dates, columns as wide as their content, the report's heading in the page header.
// The reason on failure, empty on success.
QString writeXlsx(const ReportTable& table, const QString& path);
