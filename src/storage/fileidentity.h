#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A file as it lies on disk: its size, modification time and a hash of its bytes, so that a
// file replaced by another program or computer is told from the one that was read or written.
struct FileIdentity
{
    bool exists = false;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    QByteArray hash; // empty when not known

    bool operator==(const FileIdentity&) const = default;
};

// Reads the whole file for its hash.
FileIdentity identifyFile(const QString& path);

// Size and modification time only, from an open file descriptor.
FileIdentity identifyOpenFile(int fd);

// True when the file at path still holds what known describes: the same size and time, or,
// when only the time moved, the same bytes.
bool fileUnchanged(const FileIdentity& known, const QString& path);

// Whether two paths name the same file, also while it does not exist (QFileInfo holds any two
// missing files equal).
bool sameFilePath(const QString& a, const QString& b);
