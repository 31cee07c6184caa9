#pragma once

#include "storage/schoolfile.h"

#include <QDateTime>
#include <QString>
#include <vector>

// The working folder's recovery place: a copy of each working database that a session left
// behind, kept for some days whatever the user answered, and the list of those the user has
// not answered yet.
namespace RecoveryPlace {

inline constexpr int keptDays = 30;

// "recovery" in the working folder.
QString folder();

// Work whose question is still open: its copy and the school file it came from (empty for a
// new school).
struct LeftOverWork
{
    QString copy;
    QString origin;
    bool operator==(const LeftOverWork&) const = default;
};

// Packs the working database into a new school file in the recovery place; its path, or the
// failure with the path tried.
struct KeptCopy
{
    QString path;
    SchoolFileResult result;
};
KeptCopy keepCopyOfWorkingDatabase(const QDateTime& now);

std::vector<LeftOverWork> unanswered();
void setUnanswered(const std::vector<LeftOverWork>& work);

// Removes the copies older than keptDays that no open question needs.
void removeExpiredCopies(const QDateTime& now);

} // namespace RecoveryPlace

// A school file name in folder for recovered work that names no existing file.
QString unusedRecoveryFileName(const QString& folder, const QDateTime& when);
