#pragma once

#include "storage/schoolfile.h"

#include <QByteArrayView>

// Extracts the first entry of the plain archive and puts it in place of the database file,
// with the entry's permissions and modification time. The database file is replaced only
// after the whole entry was read with a matching CRC-32 and check accepted what was read.
SchoolFileResult extractFirstEntry(const QString& archivePath, const QString& databasePath, const DatabaseCheck& check);

// The same for a plain archive held in memory.
SchoolFileResult extractFirstEntry(QByteArrayView archive, const QString& databasePath, const DatabaseCheck& check);
