#pragma once

#include <QByteArrayView>

// Opens a plain archive held in memory with minizip's reader, as unzOpen64 opens a file; the
// bytes must stay valid until the handle is closed with unzClose. Null when it is no archive.
void* openArchiveInMemory(QByteArrayView bytes);
