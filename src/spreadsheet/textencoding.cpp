/*
 * Chooses an encoding for raw bytes and turns them into a QString. detectEncoding only names the
 * encoding; decodeText looks for the byte-order mark again, so it also works with an encoding the
 * caller forced. Unicode goes through Qt, and ARMSCII-8 through iconv.
 */
#include "spreadsheet/textencoding.h"

#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>
#include <memory>

namespace {

constexpr QByteArrayView utf8Mark("\xEF\xBB\xBF", 3);
constexpr QByteArrayView utf16LittleMark("\xFF\xFE", 2);
constexpr QByteArrayView utf16BigMark("\xFE\xFF", 2);

struct IconvCloser
{
    void operator()(void* converter) const { iconv_close(static_cast<iconv_t>(converter)); }
};

// iconv stops at a byte it cannot convert with both pointers moved up to it, so the loop writes a
// replacement, steps over that byte and resumes. Where iconv has no ARMSCII-8, the bytes are read
// as Latin-1.
QString decodeArmscii8(QByteArrayView bytes)
{
    const iconv_t opened = iconv_open("UTF-8", "ARMSCII-8");
    if (opened == iconv_t(-1))
        return QString::fromLatin1(bytes);
    // Takes ownership only after the check above: the failure value is not null, so the deleter
    // would try to close it.
    const std::unique_ptr<void, IconvCloser> converter(opened);
    // A byte becomes at most three bytes of UTF-8.
    QByteArray converted(bytes.size() * 3 + 4, Qt::Uninitialized);
    // iconv's signature asks for a non-const pointer, though it does not write to the input.
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char* out = converted.data();
    size_t outLeft = size_t(converted.size());
    while (inLeft > 0) {
        if (iconv(opened, &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // U+FFFD in place of the byte the table lacks.
        if (outLeft < 3)
            break;
        for (const char byte : {'\xEF', '\xBF', '\xBD'})
            *out++ = byte;
        outLeft -= 3;
        ++in;
        --inLeft;
    }
    // Cuts off the uninitialized rest of the buffer.
    converted.truncate(out - converted.data());
    return QString::fromUtf8(converted);
}

} // namespace

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf16:
        return QStringLiteral("UTF-16");
    case TextEncoding::Armscii8:
        return QStringLiteral("ARMSCII-8");
    }
    return {};
}

TextEncoding detectEncoding(QByteArrayView bytes)
{
    if (bytes.startsWith(utf8Mark))
        return TextEncoding::Utf8;
    if (bytes.startsWith(utf16LittleMark) || bytes.startsWith(utf16BigMark))
        return TextEncoding::Utf16;
    // Stateless makes a sequence cut off at the end count as an error, not as one to be continued
    // by a later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding runs when the result is turned into a QString, so this must come before hasError(),
    // though the text itself is not used.
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? TextEncoding::Armscii8 : TextEncoding::Utf8;
}

QString decodeText(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QString::fromUtf8(bytes.startsWith(utf8Mark) ? bytes.sliced(utf8Mark.size()) : bytes);
    case TextEncoding::Utf16: {
        const bool big = bytes.startsWith(utf16BigMark);
        if (big || bytes.startsWith(utf16LittleMark))
            bytes = bytes.sliced(2);
        // The mark only sets the byte order and is already removed here.
        QStringDecoder utf16(big ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE);
        return utf16.decode(bytes);
    }
    case TextEncoding::Armscii8:
        return decodeArmscii8(bytes);
    }
    return {};
}
