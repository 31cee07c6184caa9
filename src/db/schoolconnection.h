#pragma once

#include "db/recordset.h"

#include <QString>
#include <memory>

// The program's one connection to a database file: its connection string, and the recordset
// every query runs on while connected.
class SchoolConnection
{
public:
    explicit SchoolConnection(QString connectionString = {});

    const QString& connectionString() const { return m_connectionString; }

    // A new recordset with a client-side static cursor replaces the held one, which lets go of
    // the file; throws DatabaseError when none can be made.
    void connect();
    // Lets the engine go of the database file.
    void disconnect();
    bool isConnected() const { return m_recordset != nullptr; }

    // Throws DatabaseError while disconnected.
    Recordset& recordset();

private:
    QString m_connectionString;
    std::unique_ptr<Recordset> m_recordset;
};
