#pragma once

#include "db/recordset.h"

#include <QString>
#include <memory>

// The one recordset every query of the program runs on, absent while released.
extern std::unique_ptr<Recordset> g_pRecordset;
// "Data Source=" + working database + ";", built once by the main window.
extern QString g_szConnection;

QString connectionStringFor(const QString& databasePath);

// Replaces the shared recordset by a new one; negative on failure, with g_pRecordset absent.
int CreateRecordset();
// Client-side static cursor; throws DatabaseError when the recordset is absent.
void ApplyCursorSettings();
// Lets the engine go of the working database file.
void ReleaseRecordset();

// The shared recordset; throws DatabaseError while it is absent.
Recordset& SharedRecordset();
// A new shared recordset with the cursor settings applied; throws DatabaseError on failure.
void RenewRecordset();
