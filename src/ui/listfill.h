#pragma once

#include <QString>

class DropDownList;
class SchoolConnection;

// Runs sql on the connection's recordset and adds one item per row: the text of textColumn,
// with the integer value of idColumn as its data. An empty result is a database error.
void fillListFromQuery(DropDownList* list, SchoolConnection& connection, const QString& sql, const QString& textColumn,
                       const QString& idColumn);

// The same for a query whose result may be empty; returns the number of rows added.
int addListRowsFromQuery(DropDownList* list, SchoolConnection& connection, const QString& sql,
                         const QString& textColumn, const QString& idColumn);
