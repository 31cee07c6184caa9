#pragma once

#include <QString>

class DropDownList;

// Runs sql on the shared recordset and adds one item per row: the text of textColumn, with
// the integer value of idColumn as its data. An empty result is a database error.
void fillListFromQuery(DropDownList* list, const QString& sql, const QString& textColumn, const QString& idColumn);

// The same for a query whose result may be empty; returns the number of rows added.
int addListRowsFromQuery(DropDownList* list, const QString& sql, const QString& textColumn, const QString& idColumn);
