#pragma once

#include <QString>

// "Data Source=" + the database file + ";", the path quoted when it holds the separator or starts
// with a quote.
QString connectionStringFor(const QString& databasePath);

// The database file named by the "Data Source" entry of a connection string, or an empty
// text when it names none.
QString databasePathFromConnection(const QString& connection);
