#include "db/databaseerror.h"

namespace {
// The platform's text for a value that cannot take the requested type.
constexpr auto typeMismatchText = "Type mismatch";
} // namespace

DatabaseError::DatabaseError(const QString& description, FailureCause cause)
    : std::runtime_error(description.toStdString())
    , m_description(description)
    , m_cause(cause)
{
}

ConversionError::ConversionError()
    : DatabaseError(QString::fromLatin1(typeMismatchText))
{
}

NoCurrentRecordError::NoCurrentRecordError()
    : DatabaseError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                   "Requested operation requires a current record."))
{
}
