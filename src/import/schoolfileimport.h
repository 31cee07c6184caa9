#pragma once

#include <QDate>
#include <QString>

// pelorin --import SHEET school.dprc [--class 5Ա] [--skip-refused]
struct ImportRequest
{
    QString sheet;
    QString schoolFile;
    QString className; // where rows without a class column go; empty for none
    bool skipRefused = false;
};

// The exit codes of a headless import.
namespace ImportExit {
inline constexpr int AllImported = 0;
inline constexpr int NothingStored = 1; // a failure, or rows refused without --skip-refused
inline constexpr int RefusedSkipped = 3; // the ready rows stored, the others refused
} // namespace ImportExit

struct ImportOutcome
{
    int exitCode = ImportExit::NothingStored;
    QString output; // what was stored
    QString errors; // each row not stored, with the sheet's row number, or the failure
};

// Checks every row of the sheet's first sheet against the school of the school file and adds
// the ready students to it, all in one transaction; the school file is saved whole, or left as
// it was. It is unpacked into a private folder, so the working folder of a running program
// stays untouched.
ImportOutcome importIntoSchoolFile(const ImportRequest& request, const QDate& today);
