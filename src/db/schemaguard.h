#pragma once

struct sqlite3;

// Every database file may come from a school file of unknown origin: its schema must not run
// functions with side effects, and the file must not be corruptible through SQL.
// False when the engine refused a setting.
bool guardAgainstItsSchema(sqlite3* connection);
