#pragma once

#include <QString>
#include <optional>

// Chosen at start-up, before any window: the working folder, where the working database and
// the temporary archive live under fixed names, and the template school file beside the program.
extern QString g_szWorkDir;
extern QString g_szTemplateFile;

QString workingDatabasePath(); // g_szWorkDir + "/temp.mdb"
QString temporaryArchivePath(); // g_szWorkDir + "/tmp.tmp"

// Beside the working database: the school file it was unpacked from, so that the work of a
// session that never ended can be saved where it belongs. Empty when unknown.
QString workingDatabaseOrigin();
void recordWorkingDatabaseOrigin(const QString& schoolFile);
void forgetWorkingDatabaseOrigin();

// While the program saves on another thread: the copy of the working database being packed,
// and its temporary archive.
QString snapshotDatabasePath(); // g_szWorkDir + "/snapshot.mdb"
QString snapshotArchivePath(); // g_szWorkDir + "/snapshot.tmp"

// A database's own count of its stored changes, read from its file; absent when it cannot be read.
std::optional<quint32> databaseState(const QString& databasePath);
// The state that the school file holds: recorded after each open and save, so that work
// left by a session that ended without closing is known to be saved already.
void recordWorkingDatabaseSaved(std::optional<quint32> state);
// True when a working database exists whose state is not the one recorded as saved.
bool workingDatabaseHasUnsavedWork();

// Removes the working database together with the records of its origin and saved state.
void removeWorkingDatabase();
