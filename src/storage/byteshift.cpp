#include "storage/byteshift.h"

#include "storage/storagesupport.h"

#include <QIODevice>
#include <array>

CopyFailure shiftCopy(QIODevice& source, QIODevice& target, ShiftDirection direction)
{
    const quint8 shift
        = direction == ShiftDirection::ArchiveToSchoolFile ? kSchoolFileByteShift : quint8(256 - kSchoolFileByteShift);
    std::array<char, kStorageBlockSize> block;
    for (;;) {
        const qint64 length = source.read(block.data(), qint64(block.size()));
        if (length < 0)
            return CopyFailure::Read;
        if (length == 0)
            return CopyFailure::None;
        for (qint64 i = 0; i < length; ++i)
            block[i] = char(quint8(block[i]) + shift);
        if (!writeWhole(target, block.data(), length))
            return CopyFailure::Write;
    }
}
