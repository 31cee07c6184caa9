#pragma once

#include <QString>

// Schools grade from 1 to 10; 0 means no result yet.
inline constexpr int HighestResult = 10;

// A whole number from 0 to HighestResult, written with at most two digits.
bool isResultOnScale(const QString& result);
