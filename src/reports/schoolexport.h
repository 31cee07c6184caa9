#pragma once

#include <QDate>
#include <QString>

// Writes every class's list and its results of each semester, as XLSX and as CSV, from the school
// file into folder. The school file is unpacked into a private folder of its own, so the working
// folder of a running program stays untouched. Either every file is written or none: the reason
// on failure, empty on success.
QString exportSchoolFile(const QString& schoolFile, const QString& folder, const QDate& date);
