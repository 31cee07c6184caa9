#pragma once

#include <span>

// The schema of every school file as the engine describes the template's, in the engine's
// order: its objects (an index with its SQL) and the columns of each table, declared as the
// school file check words them. Kept here, not built from the template's SQL at every start;
// the tests hold it to that SQL.
struct StoredColumn
{
    const char* name;
    const char* declaration;
};

struct StoredSchemaObject
{
    const char* type;
    const char* name;
    const char* table;
    const char* sql; // indexes only; null for one the engine makes itself
    std::span<const StoredColumn> columns;
};

std::span<const StoredSchemaObject> templateSchemaDescription();
