#pragma once

#include "reports/reporttable.h"

#include <QString>

class QPrinter;

// Turns the printer to landscape when the table is wider than a portrait page.
void chooseOrientation(QPrinter& printer, const ReportTable& table);

// Draws the table on the printer's pages: the heading above every page, the table's header row
// repeated on each, the table narrowed to the page when even landscape is too narrow.
// The number of pages; 0 when the printer could not be started.
int printReport(const ReportTable& table, QPrinter& printer);

// Saves the report as a PDF file; the reason on failure, empty on success.
QString writePdf(const ReportTable& table, const QString& path);
