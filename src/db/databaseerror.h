#pragma once

#include <QString>
#include <stdexcept>

// A failure of the database engine, carrying the engine's description text.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString& description);

    const QString& description() const { return m_description; }

private:
    QString m_description;
};

// A Null column value read as text: a failed type conversion, reported like an engine failure.
class ConversionError : public DatabaseError
{
public:
    ConversionError();
};

// Reading a row where there is none: an empty result, or a move past its end.
class NoCurrentRecordError : public DatabaseError
{
public:
    NoCurrentRecordError();
};
