#pragma once

#include <QString>
#include <QVariant>

// The type a column is read and written as, taken from its declared type.
enum class ColumnKind { Integer, Real, Boolean, Text, Untyped };

ColumnKind columnKindFor(const QString& declaredType);

// A stored value as the column's type shows it: qlonglong, double, bool or QString;
// a stored value that does not fit the type comes back as it is stored.
QVariant presentedValue(const QVariant& stored, ColumnKind kind);

// A value written to a column, converted to what the column stores (booleans as 1 and 0).
// Throws DatabaseError when a text is no value of the column's type.
QVariant storedValue(const QVariant& value, ColumnKind kind, const QString& columnName);
