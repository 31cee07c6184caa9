#pragma once

#include "storage/schoolfile.h"

#include <QByteArrayView>

// Entries that unpack to at most this size are inflated in one call, the database whole in
// memory; the bytes of a larger one (grown far beyond any school) stream through zlib.
inline constexpr qint64 kWholeInflateLimit = 64 * 1024 * 1024;

// Extracts the first entry of the plain archive and puts it in place of the database file,
// with the entry's permissions and modification time. The database file is replaced only
// after the whole entry was read with a matching CRC-32 and check accepted what was read.
SchoolFileResult extractFirstEntry(const QString& archivePath, const QString& databasePath, const DatabaseCheck& check,
                                   qint64 wholeInflateLimit = kWholeInflateLimit);

// The same for a plain archive held in memory.
SchoolFileResult extractFirstEntry(QByteArrayView archive, const QString& databasePath, const DatabaseCheck& check,
                                   qint64 wholeInflateLimit = kWholeInflateLimit);
