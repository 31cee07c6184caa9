#pragma once

#include "db/databaseerror.h"

struct sqlite3;

// The engine's last failure on db as an error: its own English text and, where the engine's code
// tells it, its cause. A full database whose AUTOINCREMENT sequence has reached the largest id
// has run out of ids, not of space.
DatabaseError engineError(sqlite3* db);
