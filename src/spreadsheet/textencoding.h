#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// The encodings a CSV file may come in: Unicode with or without a byte-order mark, or the
// older Armenian 8-bit standard.
enum class TextEncoding {
    Utf8,
    Utf16,
    Armscii8,
};

// As the user is shown it: "UTF-8".
QString encodingName(TextEncoding encoding);

// A byte-order mark decides; without one, text that is valid UTF-8 is taken as such and any
// other as ARMSCII-8.
TextEncoding detectEncoding(QByteArrayView bytes);

// The text without its byte-order mark. UTF-16 without a mark is read as little-endian; a byte
// that is no character of the encoding becomes U+FFFD.
QString decodeText(QByteArrayView bytes, TextEncoding encoding);
