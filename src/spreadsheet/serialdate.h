#pragma once

#include <QString>

// Spreadsheet dates stored as a count of days, and the number formats that show a number as
// a date.
enum class DateSystem {
    From1900, // day 1 is 1 January 1900, and day 60 the 29 February 1900 that never was
    From1904, // day 0 is 1 January 1904
};

// yyyy-MM-dd for the day of serial (its fraction, the time of day, left out); empty where the
// number is no day from year 1 to 9999.
QString serialDateText(double serial, DateSystem system);

// Whether the built-in format numFmtId, or a format with formatCode, shows a date.
bool isDateFormat(int numFmtId, const QString& formatCode);
