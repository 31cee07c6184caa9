#pragma once

#include <QDateTime>
#include <QString>

// A working database found at start-up was left by a session that never ended: the user is
// asked whether to save it, into the school file it came from or, when that is unknown, under
// a new name beside the school files. False when the start-up must end so that it is kept.
bool recoverInterruptedSession();

// A school file name in folder for recovered work that names no existing file.
QString unusedRecoveryFileName(const QString& folder, const QDateTime& when);
