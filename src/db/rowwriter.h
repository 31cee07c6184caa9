#pragma once

#include "db/resultcolumn.h"

class SqliteConnection;

// Writes one row of a result back to the base table its changed columns come from; every value
// is a bound parameter. Afterwards the row's columns of that table hold what the database
// stored, auto-numbered keys and defaults included. Throws DatabaseError.
void insertRow(const SqliteConnection& connection, const ResultColumns& columns, const ChangedValues& changes,
               RowValues& row);
// Finds the row by the table's primary key when the result holds it, else by the original
// values of all the table's columns in the result, and changes that one row.
void updateRow(const SqliteConnection& connection, const ResultColumns& columns, const ChangedValues& changes,
               RowValues& row);
