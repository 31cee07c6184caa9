#pragma once

#include <QString>
#include <functional>

// The school year that a new year's command ends, as "2025-2026": the command belongs to the
// summer between two years, so in calendarYear it is the year that ends in it.
QString endingSchoolYear(int calendarYear);

// Whether a file of that path exists already.
using PathTaken = std::function<bool(const QString& path)>;

// Where the school file's copy for a school year goes: beside it, as <name>_<years>.dprc, or
// <name>_<years> (2).dprc, (3) and so on, the first that is not taken.
QString schoolYearCopyPath(const QString& schoolFile, const QString& years, const PathTaken& taken);
QString schoolYearCopyPath(const QString& schoolFile, const QString& years);
