#pragma once

#include "collect/tablerows.h"

#include <QDateTime>
#include <QString>
#include <vector>

// The classes, students and results of one school, in the order of schoolTables().
struct SchoolRows
{
    qint64 schoolId = 0;
    std::vector<TableRows> tables;

    qsizetype rowCount() const;
};

struct SchoolFileFacts
{
    QString path; // absolute
    qint64 size = 0;
    QString sha256; // hex
    QDateTime modified; // UTC
};

// What a school file holds, or why it was refused.
struct SchoolFileContent
{
    SchoolFileFacts facts;
    QString refusal; // empty when the file was read
    std::vector<TableRows> reference; // in the order of referenceTables()
    std::vector<SchoolRows> schools;
};

// Reads the school file at path as the program checks one it opens: the container's bounds,
// the schema check, no views or triggers. scratchPath names a file that the school's database
// may be unpacked into; it is removed again. Safe to call on several threads with distinct
// scratch paths.
SchoolFileContent readSchoolFileContent(const QString& path, const QString& scratchPath);
