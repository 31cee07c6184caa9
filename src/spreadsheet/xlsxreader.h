#pragma once

#include "spreadsheet/sheetdata.h"

#include <QByteArrayView>

// Every sheet of an Office Open XML workbook: shared and inline strings, numbers, dates stored
// as serial numbers in the 1900 or the 1904 date system, formula results as last computed.
Spreadsheet readXlsx(QByteArrayView bytes, const SpreadsheetLimits& limits = {});
