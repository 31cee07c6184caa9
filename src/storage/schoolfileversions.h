#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

// Earlier states of each school file, kept in the user's own data folder (never in the school
// file): every save first keeps the school file it replaces. The last keptLatest saves stay,
// and beyond them the last version of each day for keptDays days.
namespace SchoolFileVersions {

inline constexpr int keptLatest = 20;
inline constexpr int keptDays = 60;

// The folder that holds a folder of versions per school file; empty keeps none. Set once at
// start-up, before any save.
void setRoot(const QString& folder);
QString root();

struct Version
{
    QString path;
    QDateTime time; // when the replaced school file was last written
    bool operator==(const Version&) const = default;
};

// The versions of one school file, named after a stable id of its path.
QString folderFor(const QString& schoolFile);
// Newest first.
std::vector<Version> list(const QString& schoolFile);

// The versions that the rule above lets go at the moment now.
std::vector<Version> expired(std::vector<Version> versions, const QDateTime& now);

// Copies the school file at schoolFile into its versions, whole or not at all, then lets the
// expired ones go. A copy of the same bytes as the newest version is not kept twice. True when
// there was nothing to keep or the copy is kept.
bool keep(const QString& schoolFile, const QDateTime& now);

} // namespace SchoolFileVersions
