#pragma once

#include <QString>

// The working folder chosen at start-up; the working database and the
// temporary archive live in it under fixed names.
extern QString g_szWorkDir;

QString workingDatabasePath(); // g_szWorkDir + "/temp.mdb"
QString temporaryArchivePath(); // g_szWorkDir + "/tmp.tmp"
