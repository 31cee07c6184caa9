/*
 * Converts values between the form a column stores and the form its declared type asks for.
 * columnKindFor reduces the declared type to a ColumnKind; presentedValue applies it on reading
 * and storedValue on writing. Reading never refuses a misfit, while writing throws: the number
 * helpers return nullopt for a value they cannot convert, and storedValue turns that into an error
 * naming the column.
 */
#include "db/columnkind.h"

#include "db/conversion.h"
#include "db/databaseerror.h"

#include <cmath>
#include <optional>

namespace {

bool isNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

bool isNumber(const QVariant& value)
{
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double;
}

[[noreturn]] void throwTypeMismatch(const QString& columnName)
{
    throw DatabaseError(QStringLiteral("Data type mismatch: the value does not fit column %1.").arg(columnName));
}

// A number written as text, with white space around it allowed: an integer when it is one.
std::optional<QVariant> numberFromText(const QString& text)
{
    // The integer is tried first, so that long whole numbers keep digits a double would lose: " 42
    // " gives 42, "4.5" falls through to 4.5. Texts such as "inf" and "nan" parse as doubles, and
    // the finite test refuses them.
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qlonglong integer = trimmed.toLongLong(&ok, 10);
    if (ok)
        return integer;
    const double real = trimmed.toDouble(&ok);
    if (ok && std::isfinite(real))
        return real;
    return std::nullopt;
}

std::optional<QVariant> numberFrom(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return numberFromText(value.toString());
    case QMetaType::Bool:
        return qlonglong(value.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        // QVariant would also convert a byte array to a number, so blobs are kept out by name.
        if (value.canConvert<qlonglong>() && value.typeId() != QMetaType::QByteArray)
            return value.toLongLong();
        return std::nullopt;
    }
}

std::optional<QVariant> integerFrom(const QVariant& value)
{
    // The text "2.5" arrives here as a double and becomes 2, while "3.5" becomes 4; whole numbers
    // return as they are.
    const std::optional<QVariant> number = numberFrom(value);
    if (!number || number->typeId() == QMetaType::LongLong)
        return number;
    // Rounded half to even, as the engine's own conversion to an integer does.
    const double rounded = std::nearbyint(number->toDouble());
    // Casting a double beyond the 64-bit range is undefined. The limit lies just under 2^63, about
    // 9.22e18, so larger values count as a mismatch.
    if (std::fabs(rounded) >= 9.2e18)
        return std::nullopt;
    return qlonglong(rounded);
}

} // namespace

ColumnKind columnKindFor(const QString& declaredType)
{
    const QString type = declaredType.toUpper();
    // The first match wins, so the order matters: "FLOATING POINT" holds INT and is an Integer,
    // not a Real.
    if (type.contains(u"BOOL") || type == u"BIT")
        return ColumnKind::Boolean;
    if (type.contains(u"INT"))
        return ColumnKind::Integer;
    if (type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT"))
        return ColumnKind::Text;
    if (type.contains(u"REAL") || type.contains(u"FLOA") || type.contains(u"DOUB"))
        return ColumnKind::Real;
    return ColumnKind::Untyped;
}

QVariant presentedValue(const QVariant& stored, ColumnKind kind)
{
    if (isNull(stored) || !isNumber(stored))
        return stored;
    switch (kind) {
    case ColumnKind::Integer:
        // 2.0 is shown as 2, but 2.5 stays a double so that its fraction is not lost.
        if (stored.typeId() == QMetaType::Double && stored.toDouble() != std::trunc(stored.toDouble()))
            return stored;
        return stored.toLongLong();
    case ColumnKind::Real:
        return stored.toDouble();
    case ColumnKind::Boolean:
        return stored.toDouble() != 0.0;
    case ColumnKind::Text:
        return VariantToText(stored);
    case ColumnKind::Untyped:
        break;
    }
    return stored;
}

QVariant storedValue(const QVariant& value, ColumnKind kind, const QString& columnName)
{
    // Null stays Null for every kind; the text and boolean conversions below would throw on it.
    if (isNull(value))
        return {};
    std::optional<QVariant> converted;
    switch (kind) {
    case ColumnKind::Integer:
        converted = integerFrom(value);
        break;
    case ColumnKind::Real:
        converted = numberFrom(value);
        if (converted)
            converted = converted->toDouble();
        break;
    case ColumnKind::Boolean:
        try {
            converted = qlonglong(VariantToBool(value) ? 1 : 0);
        } catch (const ConversionError&) {
            converted = std::nullopt;
        }
        break;
    case ColumnKind::Text:
        try {
            converted = VariantToText(value);
        } catch (const ConversionError&) {
            converted = std::nullopt;
        }
        break;
    case ColumnKind::Untyped:
        // Booleans become 1 or 0 here too; anything else goes in unconverted.
        converted = value.typeId() == QMetaType::Bool ? numberFrom(value) : value;
        break;
    }
    if (!converted)
        throwTypeMismatch(columnName);
    return *converted;
}
