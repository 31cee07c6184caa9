#pragma once

#include "import/importrows.h"

class Recordset;

// What the import needs to know of the school: its classes and its students.
ImportContext schoolImportContext(Recordset& recordset, const QString& connection, int schoolId);

// Adds the students of the ready rows to the school in one transaction and returns how many;
// on any failure nothing is stored and the DatabaseError goes on to the caller.
int storeImportedStudents(Recordset& recordset, const QString& connection, int schoolId, const QList<ImportRow>& rows);
