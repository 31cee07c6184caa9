#pragma once

#include <QString>

// The database file named by the "Data Source" entry of a connection string, or an empty
// text when it names none.
QString databasePathFromConnection(const QString& connection);
