/*
 * Switches trusted schema off and defensive mode on, stopping at the first refusal.
 */
#include "db/schemaguard.h"

#include <sqlite3.h>

bool guardAgainstItsSchema(sqlite3* connection)
{
    return sqlite3_db_config(connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr) == SQLITE_OK
        && sqlite3_db_config(connection, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) == SQLITE_OK;
}
