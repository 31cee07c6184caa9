#pragma once

#include "storage/schoolfile.h"

// Databases up to this size are read whole and deflated in one call: twice the database in
// memory at most, which a school's few megabytes never come near. Larger files (grown far
// beyond any school) are streamed through zlib in blocks instead.
inline constexpr qint64 kWholeDeflateLimit = 64 * 1024 * 1024;

// Writes the plain archive: one entry "aaa" holding the database file, deflated.
SchoolFileResult writePlainArchive(const QString& databasePath, const QString& archivePath,
                                   qint64 wholeDeflateLimit = kWholeDeflateLimit);
