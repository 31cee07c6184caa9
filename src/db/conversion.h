#pragma once

#include <QString>
#include <QVariant>

// A column value as text: integers as plain decimal digits, a whole real number without a
// decimal part, text unchanged, booleans as the engine shows them. Throws ConversionError on Null.
QString VariantToText(const QVariant& value);

// A stored value as the windows and reports read it. A file written by another tool may hold
// Null even in a column declared NOT NULL: it reads as the column's empty value, "" (a number 0
// through TextToInt) or false.
QString StoredText(const QVariant& value);
bool StoredBool(const QVariant& value);

// Leading white space, an optional sign, decimal digits; 0 without digits.
int TextToInt(const QString& text);

// A column value read as a boolean: a boolean as it is, any other value true when non-zero.
bool VariantToBool(const QVariant& value);

// An integer as the SQL texts splice it: plain decimal digits with a sign when negative.
QString sqlInteger(int value);
