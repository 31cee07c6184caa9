#pragma once

#include <QByteArray>
#include <QDateTime>

class QFileInfo;

// The header fields that the school file's single entry carries for the working database.
struct EntryFields
{
    quint32 dosDateTime = 0; // date in the high half, time in the low half
    QByteArray localExtraField; // extended timestamp: modification, last access, creation
    QByteArray centralExtraField; // extended timestamp: modification only
    quint32 externalAttributes = 0;
};

// Read before the file is opened: reading it may move its last-access time.
EntryFields entryFieldsFor(const QFileInfo& database);

// The broken-down time as the file system reports it (UTC), limited to what MS-DOS dates hold.
quint32 dosDateTime(const QDateTime& moment);
QDateTime fromDosDateTime(quint32 dosDateTime);

// The modification time of an extended-timestamp field among the extra fields, if there is one.
QDateTime timestampModificationTime(const QByteArray& extraFields);
