#pragma once

#include <QtGlobal>

class QIODevice;

// Every byte of a school file is its archive byte plus this constant, modulo 256. Every copy
// of the program and the template school file must agree on it.
inline constexpr quint8 kSchoolFileByteShift = 0x5B;

// The largest database a school file holds: its archive has no ZIP64 records.
inline constexpr qint64 kLargestEntry = 0xFFFFFFFE;

// School files and archives are streamed in blocks of this size.
inline constexpr qint64 kStorageBlockSize = 16 * 1024;

enum class ShiftDirection {
    ArchiveToSchoolFile,
    SchoolFileToArchive,
};

enum class CopyFailure {
    None,
    Read,
    Write,
};

// Copies source to target to its end, shifting each byte; which side failed, if any.
CopyFailure shiftCopy(QIODevice& source, QIODevice& target, ShiftDirection direction);
