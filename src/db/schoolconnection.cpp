/*
 * Holds at most one recordset, made anew by each connect and dropped by disconnect; asking for it
 * while none is held throws.
 */
#include "db/schoolconnection.h"

#include "db/databaseerror.h"

#include <new>

SchoolConnection::SchoolConnection(QString connectionString)
    : m_connectionString(std::move(connectionString))
{
}

void SchoolConnection::connect()
{
    // Releases the old recordset before the new one is made, so the two never coexist.
    disconnect();
    try {
        m_recordset = std::make_unique<Recordset>();
    } catch (const std::bad_alloc&) {
        throw DatabaseError(QStringLiteral("Out of memory"));
    }
    m_recordset->SetCursorLocation(Recordset::UseClient);
    m_recordset->SetCursorType(Recordset::OpenStatic);
}

void SchoolConnection::disconnect()
{
    m_recordset.reset();
}

Recordset& SchoolConnection::recordset()
{
    if (!m_recordset)
        throw DatabaseError(QStringLiteral("Invalid pointer"));
    return *m_recordset;
}
