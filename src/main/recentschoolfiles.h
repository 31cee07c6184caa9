#pragma once

#include <QStringList>

// The school files the user worked with last, newest first, kept in the user's configuration
// folder (not in any school file), so that the last school reopens at the next start.
namespace RecentSchoolFiles {

inline constexpr int MaxCount = 5;

// The file that holds the list.
QString storePath();
QStringList load();
// Puts path first; the list keeps MaxCount entries.
void remember(const QString& path);
// The newest entry while its file exists; empty otherwise.
QString lastExisting();

} // namespace RecentSchoolFiles
