#pragma once

#include "reports/reporttable.h"

#include <QString>

class QPrinter;

// Sets the report's margins and turns the printer to landscape when the table is wider than a
// portrait page.
void setUpPage(QPrinter& printer, const ReportTable& table);

// Draws the table on the printer's pages: the heading (school, class or student, date) above
// every page, the table's header row repeated on each, the table narrowed to the page when even
// landscape is too narrow, and the director's signature line under the last row; then the
// table's pages of figures.
// The number of pages; 0 when the printer could not be started.
int printReport(const ReportTable& table, QPrinter& printer);

// Saves the report as a PDF file; the reason on failure, empty on success.
QString writePdf(const ReportTable& table, const QString& path);
