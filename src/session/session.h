#pragma once

#include "db/schoolconnection.h"

#include <QString>

// How far the school shown in the main window is settled.
enum class SchoolState {
    New, // a school is being chosen; no school file holds it yet
    FromCommandLine, // the command line's school file is being opened
    Confirmed, // the details are stored and locked
    Editing, // the stored details are unlocked for a change
};

// What the windows share while the program runs: the connection to the working database,
// the school file that holds it, and what the user has chosen. Ids are -1 while none is chosen.
class Session
{
public:
    // Connected to the working database of the working folder.
    Session();

    SchoolConnection& connection() { return m_connection; }
    Recordset& recordset() { return m_connection.recordset(); }
    const QString& connectionString() const { return m_connection.connectionString(); }
    // A fresh recordset on the working database; throws DatabaseError when none can be made.
    void connect() { m_connection.connect(); }
    // Lets go of the working database, so that it can be packed or replaced.
    void disconnect() { m_connection.disconnect(); }
    bool isConnected() const { return m_connection.isConnected(); }

    // A school is chosen whose classes the commands may change.
    bool hasOpenSchool() const { return schoolId > 0; }
    // The school, its class and its student are chosen afresh.
    void forgetChosenSchool();

    // The school file the working database belongs to; empty while none does.
    QString schoolFile;
    SchoolState schoolState = SchoolState::New;

    int stateId = -1;
    int regionId = -1;
    int schoolId = -1;
    int classId = -1;
    int classNumber = 0; // of the chosen class, its grade
    int studentId = -1;

private:
    SchoolConnection m_connection;
};
