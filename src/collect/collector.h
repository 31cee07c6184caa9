#pragma once

#include "collect/schoolfilecontent.h"

#include <QHash>
#include <QSet>
#include <QStringList>

class TargetConnection;

// What became of one school of a school file, or of a refused file (school 0).
struct FileReport
{
    SchoolFileFacts facts;
    qint64 schoolId = 0;
    QString outcome; // one of the outcome:: values
    QString reason;
};

// Loads school files into a target, each school in one transaction of its own that replaces all
// of the school's rows. Collecting the same file again changes nothing; of two files of one
// school the newer one (by modification time) holds the school.
class Collector
{
public:
    // Creates the collected tables where they are missing. Throws TargetError.
    explicit Collector(TargetConnection& target);

    // One report per school the file holds, or one for a refused file. Throws TargetError when
    // the target fails; the school being loaded then stays as it was.
    std::vector<FileReport> collect(const SchoolFileContent& content);

private:
    struct KnownRows
    {
        QHash<QString, QStringList> byKey; // the shared columns' texts by the key's text
    };
    // What a school's transaction adds to the known rows once it is committed.
    struct ReferenceAdditions
    {
        std::vector<KnownRows> rows;
        std::vector<QByteArray> agreeingTables; // digests, per reference table; empty when it disagreed
    };

    FileReport collectSchool(const SchoolFileContent& content, const SchoolRows& school);
    // Adds the reference rows the target lacks; the tables and keys of rows that differ.
    QStringList addReferenceRows(const SchoolFileContent& content, ReferenceAdditions& additions);
    void replaceSchoolRows(const SchoolFileContent& content, const SchoolRows& school);
    void recordFile(const FileReport& report);
    // The row of the file and school in the collected files, when it already says the same.
    bool alreadyRecorded(const FileReport& report);

    TargetConnection& m_target;
    std::vector<KnownRows> m_known; // per reference table
    // Per reference table, the digests of its shared columns in files that agreed with the rows
    // collected: most files of a country carry the same reference rows, checked once.
    std::vector<QSet<QByteArray>> m_agreeing;
};
