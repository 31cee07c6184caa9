#include "storage/memoryarchive.h"

#include <algorithm>
#include <minizip/unzip.h>

namespace {

struct MemoryStream
{
    QByteArrayView bytes;
    ZPOS64_T position = 0;
};

MemoryStream* streamOf(voidpf stream)
{
    return static_cast<MemoryStream*>(stream);
}

// minizip hands the "file name" of unzOpen2_64 through; here it is the view itself.
voidpf ZCALLBACK openStream(voidpf, const void* bytes, int mode)
{
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    return new MemoryStream {*static_cast<const QByteArrayView*>(bytes)};
}

uLong ZCALLBACK readStream(voidpf, voidpf stream, void* buffer, uLong size)
{
    MemoryStream& memory = *streamOf(stream);
    const ZPOS64_T total = ZPOS64_T(memory.bytes.size());
    const ZPOS64_T available = memory.position < total ? total - memory.position : 0;
    const ZPOS64_T count = std::min<ZPOS64_T>(size, available);
    std::copy_n(memory.bytes.data() + memory.position, count, static_cast<char*>(buffer));
    memory.position += count;
    return uLong(count);
}

uLong ZCALLBACK writeStream(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK tellStream(voidpf, voidpf stream)
{
    return streamOf(stream)->position;
}

long ZCALLBACK seekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    MemoryStream& memory = *streamOf(stream);
    const ZPOS64_T total = ZPOS64_T(memory.bytes.size());
    ZPOS64_T base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = memory.position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = total;
        break;
    default:
        return -1;
    }
    // minizip moves back by passing a negative offset as its unsigned value, as fseeko takes
    // it; a place past the end is allowed as with fseeko and reads nothing, one before the start is not.
    const ZPOS64_T target = base + offset;
    const bool backwards = qint64(offset) < 0;
    if (backwards ? target > base : target < base)
        return -1;
    memory.position = target;
    return 0;
}

int ZCALLBACK closeStream(voidpf, voidpf stream)
{
    delete streamOf(stream);
    return 0;
}

int ZCALLBACK streamError(voidpf, voidpf)
{
    return 0;
}

} // namespace

void* openArchiveInMemory(QByteArrayView bytes)
{
    zlib_filefunc64_def functions {openStream, readStream,  writeStream, tellStream,
                                   seekStream, closeStream, streamError, nullptr};
    return unzOpen2_64(&bytes, &functions);
}
