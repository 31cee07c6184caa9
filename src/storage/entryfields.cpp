/*
 * Turns the times and permissions of a file into the header metadata of a ZIP entry, and reads
 * modification times back from it. entryFieldsFor collects the file's state and hands it to
 * dosDateTime and timestampField, which pack it into integers and little-endian bytes.
 * fromDosDateTime and timestampModificationTime are the reading side. Both directions work in UTC,
 * so the result does not depend on the computer's time zone.
 */
#include "storage/entryfields.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr quint16 kTimestampTag = 0x5455; // "UT"
constexpr quint8 kTimestampFlags = 0x07; // modification, last access and creation time
constexpr quint8 kModificationTimePresent = 0x01;

constexpr quint32 kDosArchive = 0x20;
constexpr quint32 kDosReadOnly = 0x01;
constexpr quint32 kUnixRegularFile = 0100000;
constexpr quint32 kUnixOwnerRead = 0400;
constexpr quint32 kUnixOwnerWrite = 0200;

QDateTime utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// The upper limit keeps the seconds within a signed 32-bit number, which is how
// timestampModificationTime reads them back.
quint32 timestampSeconds(const QDateTime& moment)
{
    static const QDateTime earliest = utc(1970, 1, 1, 0, 0, 0);
    static const QDateTime latest = utc(2037, 12, 31, 23, 59, 59);
    return quint32(std::clamp(moment, earliest, latest).toSecsSinceEpoch());
}

void appendLittleEndian(QByteArray& bytes, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray timestampField(std::initializer_list<QDateTime> times)
{
    QByteArray field;
    appendLittleEndian(field, kTimestampTag, 2);
    // The size counts the flag byte and four bytes per time, but not the tag and the size itself:
    // three times give 13, one gives 5.
    appendLittleEndian(field, quint32(1 + 4 * times.size()), 2);
    // In a central field the flags describe the times of the local one, so they stay the same when
    // only one time follows.
    field.append(char(kTimestampFlags));
    for (const QDateTime& time : times)
        appendLittleEndian(field, timestampSeconds(time), 4);
    return field;
}

QDateTime creationTime(const QFileInfo& file)
{
    const QDateTime birth = file.birthTime();
    // Not every file system records a birth time; the last metadata change stands in for it.
    return birth.isValid() ? birth : file.metadataChangeTime();
}

} // namespace

EntryFields entryFieldsFor(const QFileInfo& database)
{
    const QDateTime modified = database.lastModified();
    const bool readOnly = !database.permissions().testFlag(QFileDevice::WriteOwner);
    const quint32 unixMode = kUnixRegularFile | kUnixOwnerRead | (readOnly ? 0 : kUnixOwnerWrite);
    const quint32 dosAttributes = kDosArchive | (readOnly ? kDosReadOnly : 0);
    return {
        .dosDateTime = dosDateTime(modified),
        .localExtraField = timestampField({modified, database.lastRead(), creationTime(database)}),
        .centralExtraField = timestampField({modified}),
        .externalAttributes = unixMode << 16 | dosAttributes,
    };
}

quint32 dosDateTime(const QDateTime& moment)
{
    static const QDateTime earliest = utc(1980, 1, 1, 0, 0, 0);
    static const QDateTime latest = utc(2107, 12, 31, 23, 59, 58);
    // The year has seven bits counted from 1980; without the limit an earlier year would wrap and
    // spill over the other fields.
    const QDateTime clamped = std::clamp(moment.toUTC(), earliest, latest);
    const QDate date = clamped.date();
    const QTime time = clamped.time();
    const quint32 dosDate = quint32(date.year() - 1980) << 9 | quint32(date.month()) << 5 | quint32(date.day());
    // Five bits hold the seconds in steps of two: 59 is stored as 29 and comes back as 58.
    const quint32 dosTime = quint32(time.hour()) << 11 | quint32(time.minute()) << 5 | quint32(time.second() / 2);
    return dosDate << 16 | dosTime;
}

QDateTime fromDosDateTime(quint32 dosDateTime)
{
    const quint32 dosDate = dosDateTime >> 16;
    const quint32 dosTime = dosDateTime & 0xFFFF;
    const QDate date(int(dosDate >> 9) + 1980, int((dosDate >> 5) & 0x0F), int(dosDate & 0x1F));
    const QTime time(int(dosTime >> 11), int((dosTime >> 5) & 0x3F), int(dosTime & 0x1F) * 2);
    // The bits can also hold a month 0 or 13, or an hour 24; such values give an invalid
    // QDateTime.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

QDateTime timestampModificationTime(const QByteArray& extraFields)
{
    qsizetype at = 0;
    while (at + 4 <= extraFields.size()) {
        const quint16 tag = qFromLittleEndian<quint16>(extraFields.constData() + at);
        const quint16 size = qFromLittleEndian<quint16>(extraFields.constData() + at + 2);
        const qsizetype data = at + 4;
        // A size that points past the end stops the walk before any of that field's data is read.
        if (data + size > extraFields.size())
            break;
        if (tag == kTimestampTag && size >= 5 && (quint8(extraFields[data]) & kModificationTimePresent))
            return QDateTime::fromSecsSinceEpoch(qFromLittleEndian<qint32>(extraFields.constData() + data + 1),
                                                 Qt::UTC);
        at = data + size;
    }
    return {};
}
