#pragma once

#include "spreadsheet/sheetdata.h"
#include "spreadsheet/textencoding.h"

#include <optional>

// A spreadsheet file read by the reader its name's suffix calls for: .xlsx, .ods or .csv.
struct SpreadsheetFile
{
    Spreadsheet book;
    // Of a CSV file only: the one detected, or forced.
    std::optional<TextEncoding> encoding;
};

bool isCsvFile(const QString& path);

SpreadsheetFile readSpreadsheetFile(const QString& path, std::optional<TextEncoding> forcedEncoding = std::nullopt,
                                    const SpreadsheetLimits& limits = {});
