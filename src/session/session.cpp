#include "session/session.h"

#include "db/connectionstring.h"
#include "db/databaseerror.h"
#include "storage/workfolder.h"

Session::Session()
    : m_connection(connectionStringFor(workingDatabasePath()))
{
    try {
        m_connection.connect();
    } catch (const DatabaseError&) {
        // Start-up tells the user that no database could be reached.
    }
}

void Session::forgetChosenSchool()
{
    schoolId = -1;
    classId = -1;
    studentId = -1;
}
