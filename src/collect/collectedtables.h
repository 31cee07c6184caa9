#pragma once

#include <QString>
#include <QStringList>
#include <vector>

enum class ColumnType { Integer, Text };

struct CollectedColumn
{
    QString name;
    ColumnType type;
};

// A table of the collected database, with the query that reads its rows from a school database
// in the same column order.
struct CollectedTable
{
    QString name;
    std::vector<CollectedColumn> columns;
    int keyColumns; // the leading columns that form the primary key
    // Reference tables: the leading columns that must agree between school files; the rest
    // (a school's own details) is the school's to change.
    int sharedColumns;
    QString sourceQuery;

    QStringList columnNames() const;
    QString createSql() const;
};

// States, regions, schools, subjects, semesters, class letters and class types: one row per id
// for the whole country.
const std::vector<CollectedTable>& referenceTables();
const CollectedTable& schoolsTable();

// Classes, students and results: the first column is the school, which every source query
// yields first.
const std::vector<CollectedTable>& schoolTables();

// One row per school file and school it holds (school 0 for a file that was refused).
const CollectedTable& collectedFilesTable();

// The outcome column's values.
namespace outcome {
inline const QString collected = QStringLiteral("collected");
inline const QString replaced = QStringLiteral("replaced");
inline const QString unchanged = QStringLiteral("unchanged");
inline const QString superseded = QStringLiteral("superseded");
inline const QString refused = QStringLiteral("refused");
} // namespace outcome
