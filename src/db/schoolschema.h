#pragma once

#include <QString>

// Compares the schema of the database file at path with the template's: the same tables with
// the same columns in the same order, the same indexes, and nothing else (no view, no trigger).
// The file is only read. Returns what differs, or an empty text when the schemas agree.
QString checkSchoolSchema(const QString& path);
