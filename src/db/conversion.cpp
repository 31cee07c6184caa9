/*
 * Converts column values to text, integers and booleans. VariantToText and VariantToBool throw
 * ConversionError on Null and on values they cannot read. StoredText and StoredBool answer Null
 * with an empty value and hand everything else to those two, so they can still throw. TextToInt
 * does not fail: it reads the digits it finds and ignores what follows.
 */
#include "db/conversion.h"

#include "db/databaseerror.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool isNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

QString realToText(double value)
{
    // Whole numbers that a 64-bit integer holds exactly read without a decimal part.
    constexpr double exactIntegerLimit = 9007199254740992.0; // 2^53
    // 3.0 reads as "3". Beyond 2^53 neighbouring whole numbers share one double, so such values
    // take the general form below.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) <= exactIntegerLimit)
        return QString::number(static_cast<qlonglong>(value));
    // The shortest digits that read back as the same double: 0.1 gives "0.1".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool isDecimalDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

} // namespace

QString VariantToText(const QVariant& value)
{
    if (isNull(value))
        throw ConversionError();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return realToText(value.toDouble());
    case QMetaType::QString:
        return value.toString();
    default:
        // A byte array would convert to a number as well; kept out here, it is read as text
        // further down.
        if (value.canConvert<qlonglong>() && value.typeId() != QMetaType::QByteArray)
            return QString::number(value.toLongLong());
        if (value.canConvert<QString>())
            return value.toString();
        throw ConversionError();
    }
}

QString StoredText(const QVariant& value)
{
    return isNull(value) ? QString() : VariantToText(value);
}

bool StoredBool(const QVariant& value)
{
    return !isNull(value) && VariantToBool(value);
}

int TextToInt(const QString& text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text.at(pos) == u'+' || text.at(pos) == u'-')) {
        negative = text.at(pos) == u'-';
        ++pos;
    }
    // Out-of-range texts saturate, as the C library's conversion does.
    constexpr qlonglong limit = qlonglong(std::numeric_limits<int>::max()) + 1;
    qlonglong magnitude = 0;
    // The cap of 2147483648 is one above the largest int, so that the smallest int, -2147483648,
    // can still be reached, and it keeps the product within 64 bits however many digits follow.
    // "99999999999" ends as 2147483647 and "12abc" as 12.
    for (; pos < text.size() && isDecimalDigit(text.at(pos)); ++pos)
        magnitude = std::min(magnitude * 10 + (text.at(pos).unicode() - u'0'), limit);
    const qlonglong result = negative ? -magnitude : magnitude;
    return static_cast<int>(
        std::clamp<qlonglong>(result, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool VariantToBool(const QVariant& value)
{
    if (isNull(value))
        throw ConversionError();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble() != 0.0;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        // The two words are tried before a number, in any case: "-1" is true, "0.0" is false, and
        // a blank text is neither and throws.
        if (text.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        if (!isNumber)
            throw ConversionError();
        return number != 0.0;
    }
    default:
        if (value.canConvert<qlonglong>() && value.typeId() != QMetaType::QByteArray)
            return value.toLongLong() != 0;
        throw ConversionError();
    }
}

QString sqlInteger(int value)
{
    // QString::number ignores the locale, so no group separators get into the SQL.
    return QString::number(value);
}
