#pragma once

#include <QString>

// Creates a new database file at path and runs the whole SQL script in it. The file is left
// in the rollback-journal mode, so that the whole database lies in that one file. Throws
// DatabaseError when path exists already or cannot be created, or when the script fails;
// a database made by a failed call is removed again.
void CreateDatabase(const QString& path, const QString& sqlScript);
