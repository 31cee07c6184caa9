// Builds the template school file: runs the SQL files in a fresh database and packs it.
// Usage: mktemplate OUTPUT SQLFILE...

#include "db/databaseerror.h"
#include "db/databasescript.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

// Carries an error text from the helpers up to main, the one place that catches it, prints it and
// turns it into the exit code.
struct Failure
{
    QString message;
};

// Joins the files in the order given, so SQL that later files build on must come first on the
// command line.
QString readScripts(const QStringList& paths)
{
    QString script;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw Failure {path % QStringLiteral(": ") % file.errorString()};
        }
        // A last line without its line break must not join the next file's first line.
        script += QString::fromUtf8(file.readAll()) % QLatin1Char('\n');
    }
    return script;
}

QString describe(const SchoolFileResult& result)
{
    QString reason;
    switch (result.error) {
    case SchoolFileError::None:
        break;
    case SchoolFileError::DatabaseUnreadable:
        reason = QStringLiteral("the database cannot be read");
        break;
    case SchoolFileError::WorkFolderUnwritable:
        reason = QStringLiteral("the temporary folder cannot be written");
        break;
    case SchoolFileError::TargetUnwritable:
        reason = QStringLiteral("the output cannot be written");
        break;
    case SchoolFileError::SourceUnreadable:
    case SchoolFileError::NotASchoolFile:
    case SchoolFileError::DamagedEntry:
    case SchoolFileError::ChangedOnDisk:
        reason = QStringLiteral("packing failed");
        break;
    }
    return result.detail.isEmpty() ? reason : reason % QStringLiteral(": ") % result.detail;
}

void buildTemplate(const QString& output, const QString& script)
{
    // Removed with its content when this function is left, by return or by throw, so the packing
    // has to happen before that.
    const QTemporaryDir workFolder;
    if (!workFolder.isValid()) {
        throw Failure {QStringLiteral("no temporary folder: ") % workFolder.errorString()};
    }
    // SaveSchoolFile is given only the output path, so the work folder must be set in this shared
    // variable beforehand.
    g_szWorkDir = workFolder.path();

    try {
        CreateDatabase(workingDatabasePath(), script);
    } catch (const DatabaseError& e) {
        // main catches only Failure, so a database error has to be converted here.
        throw Failure {e.description()};
    }

    const SchoolFileResult result = SaveSchoolFile(output);
    if (!result) {
        throw Failure {output % QStringLiteral(": ") % describe(result)};
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    try {
        // The program name counts as the first argument, so 3 means an output and at least one SQL
        // file.
        if (arguments.size() < 3) {
            throw Failure {QStringLiteral("usage: mktemplate OUTPUT SQLFILE...")};
        }
        // The scripts are read before buildTemplate starts, so an unreadable file stops the run
        // before a temporary folder exists.
        buildTemplate(arguments.at(1), readScripts(arguments.mid(2)));
    } catch (const Failure& failure) {
        std::fprintf(stderr, "mktemplate: %s\n", qPrintable(failure.message));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
