#pragma once

#include <QString>

class QDate;

// The one way the user reads a date: dd.mm.yyyy.
QString dateText(const QDate& date);
// A stored day, month and year, also when they make no date, in the same shape.
QString dateText(int day, int month, int year);
