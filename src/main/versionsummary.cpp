/*
 * Counts the classes and students of one version by opening it as a school file in a temporary
 * folder. When the folder cannot be made, the file does not open or a query fails, the summary
 * comes back with both counts empty instead of an error.
 */
#include "main/versionsummary.h"

#include "db/connectionstring.h"
#include "db/databaseerror.h"
#include "db/recordset.h"
#include "db/schoolschema.h"
#include "storage/privateworkfolder.h"
#include "storage/schoolfile.h"

#include <QTemporaryDir>

namespace {

int countRows(const QString& table, const QString& connection)
{
    Recordset recordset;
    recordset.Open(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table, connection);
    return int(recordset.Field(0).toLongLong());
}

} // namespace

VersionSummary summarizeVersion(const SchoolFileVersions::Version& version)
{
    VersionSummary summary {version, std::nullopt, std::nullopt};
    const QTemporaryDir work;
    if (!work.isValid())
        return summary;
    // Declared after work, so it is destroyed first, before the temporary folder is deleted.
    const PrivateWorkFolder workFolder(work.path());
    if (!OpenSchoolFile(version.path, checkSchoolSchema))
        return summary;
    try {
        const QString connection = connectionStringFor(workingDatabasePath());
        // Held aside until the students are counted too: readable() looks at classes alone, so a
        // failing second query must leave it empty.
        const int classes = countRows(QStringLiteral("Classes"), connection);
        summary.students = countRows(QStringLiteral("Students"), connection);
        summary.classes = classes;
    } catch (const DatabaseError&) {
        summary.students.reset();
    }
    return summary;
}
