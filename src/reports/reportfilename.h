#pragma once

#include <QString>

// A report's file in folder: school, class (or student) and what the report holds, joined with
// "_", without the characters that cannot stand in a file name, blanks as "_".
QString reportFileName(const QString& folder, const QString& school, const QString& subject, const QString& kind,
                       const QString& extension);
