#pragma once

#include <QDateTime>
#include <QString>

// What start-up does with work left by a session that never ended.
struct RecoveryOutcome
{
    bool goOn = true; // false: start-up ends, so that work that could not be kept stays where it is
    QString recoveredSchoolFile; // the school file that recovered work went into, to be opened
};

// A working database with unsaved work is copied into the recovery place and the user is asked
// about it and about any earlier work left unanswered: recover it (into the school file it came
// from, or a new one beside the school files), later (asked again at the next start) or discard
// (after a second question). Every copy stays in the recovery place for some days whatever the
// answer. A working database whose work is all in its school file is removed without a question.
RecoveryOutcome recoverInterruptedSession(const QDateTime& now = QDateTime::currentDateTime());

// True when start-up must ask the user about left-over work.
bool leftOverWorkNeedsUser();
