#pragma once

#include <QString>
#include <stdexcept>

// What made the engine fail, where its code tells it and the user can act on it.
enum class FailureCause {
    Unknown,
    DiskFull,
    IdsExhausted,
    ReadOnly,
    Busy,
    Damaged,
    InputOutput,
    OutOfMemory,
    CannotOpen
};

// A failure of the database engine, carrying the engine's description text and its cause.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString& description, FailureCause cause = FailureCause::Unknown);

    const QString& description() const { return m_description; }
    FailureCause cause() const { return m_cause; }

private:
    QString m_description;
    FailureCause m_cause;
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
