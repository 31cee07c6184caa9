#pragma once

#include <QString>

// The working folder chosen at start-up; the working database and the
// temporary archive live in it under fixed names.
extern QString g_szWorkDir;

QString workingDatabasePath(); // g_szWorkDir + "/temp.mdb"
QString temporaryArchivePath(); // g_szWorkDir + "/tmp.tmp"

// Beside the working database: the school file it was unpacked from, so that the work of a
// session that never ended can be saved where it belongs. Empty when unknown.
QString workingDatabaseOrigin();
void recordWorkingDatabaseOrigin(const QString& schoolFile);
void forgetWorkingDatabaseOrigin();

// Removes the working database together with the record of its origin.
void removeWorkingDatabase();
