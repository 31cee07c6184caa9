#pragma once

#include "spreadsheet/sheetdata.h"
#include "spreadsheet/textencoding.h"

#include <QByteArrayView>
#include <optional>

struct CsvReading
{
    Spreadsheet book; // one sheet, named sheetName
    TextEncoding encoding = TextEncoding::Utf8; // detected, or the one forced
    QChar separator = QLatin1Char(',');
};

// Fields separated by commas, semicolons or tabs, whichever the first row holds most of;
// quoted fields may hold separators, doubled quotes and line breaks. Lines may end in CR LF,
// LF or CR. The encoding is detected unless the caller forces one.
CsvReading readCsv(QByteArrayView bytes, const QString& sheetName, std::optional<TextEncoding> forced = std::nullopt,
                   const SpreadsheetLimits& limits = {});
