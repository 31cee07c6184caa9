#pragma once

#include "storage/schoolfile.h"

// Writes the plain archive: one entry "aaa" holding the database file, deflated.
SchoolFileResult writePlainArchive(const QString& databasePath, const QString& archivePath);
