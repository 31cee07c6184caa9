#pragma once

#include "spreadsheet/sheetdata.h"

#include <QByteArrayView>

// Every table of an OpenDocument spreadsheet: texts, numbers and dates as the cells' values
// hold them. Repeated rows and columns advance without taking memory while they are empty.
Spreadsheet readOds(QByteArrayView bytes, const SpreadsheetLimits& limits = {});
