/*
 * Copies one device to another in blocks, adding a constant to each byte; the direction picks the
 * constant or its complement to 256, which undoes it.
 */
#include "storage/byteshift.h"

#include "storage/storagesupport.h"

#include <QIODevice>
#include <array>

CopyFailure shiftCopy(QIODevice& source, QIODevice& target, ShiftDirection direction)
{
    // The sum wraps at 256: 240 + 91 gives 75, and back, 75 + 165 gives 240.
    const quint8 shift
        = direction == ShiftDirection::ArchiveToSchoolFile ? kSchoolFileByteShift : quint8(256 - kSchoolFileByteShift);
    // Zeroed, since the loop below also shifts bytes that no read has filled.
    std::array<char, kStorageBlockSize> block {};
    for (;;) {
        const qint64 length = source.read(block.data(), qint64(block.size()));
        if (length < 0)
            return CopyFailure::Read;
        if (length == 0)
            return CopyFailure::None;
        // The whole block, whatever was read: a loop of fixed length is vectorised.
        for (char& byte : block)
            byte = char(quint8(byte) + shift);
        if (!writeWhole(target, block.data(), length))
            return CopyFailure::Write;
    }
}
