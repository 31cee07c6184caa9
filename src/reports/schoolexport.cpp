/*
 * Exports a whole school file in two stages. First the file is opened in a temporary work folder
 * and its reports are read into memory, so that the work folder can go before any output is
 * written. Then writeReports fills a staging folder inside the target, and the finished files are
 * moved to their final names. Failures travel back as text; a DatabaseError while reading is
 * caught and turned into text as well.
 */
#include "reports/schoolexport.h"

#include "db/connectionstring.h"
#include "db/databaseerror.h"
#include "db/schoolschema.h"
#include "reports/csvexport.h"
#include "reports/reportdata.h"
#include "reports/reportfilename.h"
#include "reports/xlsxexport.h"
#include "storage/privateworkfolder.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace {

struct NamedReport
{
    // kind becomes the last part of the file name: the word for a list, or the semester's name.
    ReportTable table;
    QString kind;
};

QString openingFailure(const SchoolFileResult& result)
{
    QString text = QStringLiteral("Դպրոցի ֆայլը հնարավոր չէ բացել. այն վնասված է կամ դպրոցի ֆայլ չէ");
    if (!result.detail.isEmpty())
        text += QStringLiteral(" (") + result.detail + QLatin1Char(')');
    return text;
}

QList<NamedReport> readReports(const QString& connection, const QDate& date)
{
    // One list and one result table per semester for each class: 3 classes and 6 semesters make 3
    // * (1 + 6) = 21 reports, hence 42 files.
    QList<NamedReport> reports;
    const QStringList semesters = reportSemesters(connection);
    for (const ReportClass& schoolClass : reportClasses(connection)) {
        reports.append({classListReport(connection, schoolClass.id, date), QStringLiteral("ցուցակ")});
        for (int semester = 0; semester < semesters.size(); ++semester)
            reports.append({classResultsReport(connection, schoolClass.id, semester, date), semesters.at(semester)});
    }
    return reports;
}

// Writes into staging; the names relative to it.
QString writeReports(const QList<NamedReport>& reports, const QString& staging, QStringList& names)
{
    QSet<QString> used;
    for (const NamedReport& report : reports) {
        // The path is built with an extension and then cut back to its base, which both formats
        // share. completeBaseName() drops just the last suffix, so a dot within the name stays.
        const QString plain = QFileInfo(reportFileName(staging, report.table.heading.school, report.table.subject,
                                                       report.kind, QStringLiteral("csv")))
                                  .completeBaseName();
        QString base = plain;
        // Two classes may read alike once the characters a file name cannot hold are gone.
        for (int n = 2; used.contains(base); ++n)
            base = plain + QStringLiteral("_") + QString::number(n);
        used.insert(base);
        for (const QString& extension : {QStringLiteral("csv"), QStringLiteral("xlsx")}) {
            const QString name = base + QLatin1Char('.') + extension;
            const QString path = QDir(staging).filePath(name);
            const QString failure
                = extension == QLatin1String("csv") ? writeCsv(report.table, path) : writeXlsx(report.table, path);
            if (!failure.isEmpty())
                return name + QStringLiteral(": ") + failure;
            // Holds the files written so far; the first failure ends the work.
            names.append(name);
        }
    }
    return {};
}

} // namespace

QString exportSchoolFile(const QString& schoolFile, const QString& folder, const QDate& date)
{
    // Declared outside the block, since the reports outlive the work folder.
    QList<NamedReport> reports;
    {
        QTemporaryDir work;
        if (!work.isValid())
            return QStringLiteral("Ժամանակավոր թղթապանակը հնարավոր չէ ստեղծել");
        // Declared after work, so it is destroyed before the folder is deleted.
        const PrivateWorkFolder workFolder(work.path());
        // Must come before workingDatabasePath() is read from: the database is there once the
        // school file is unpacked.
        if (const SchoolFileResult opened = OpenSchoolFile(schoolFile, checkSchoolSchema); !opened)
            return openingFailure(opened);
        try {
            reports = readReports(connectionStringFor(workingDatabasePath()), date);
        } catch (const DatabaseError& error) {
            return QStringLiteral("Դպրոցի ֆայլի տվյալները վնասված են (") + error.description() + QLatin1Char(')');
        }
    }

    // The target folder is created after reading has succeeded, so an unreadable school file
    // leaves no empty folder behind.
    if (!QDir().mkpath(folder))
        return QStringLiteral("Թղթապանակը հնարավոր չէ ստեղծել՝ ") + folder;
    // Staging lies inside the target folder so that the moves below stay on one file system.
    // QTemporaryDir removes it on every return.
    QTemporaryDir staging(QDir(folder).filePath(QStringLiteral(".pelorin-export-XXXXXX")));
    if (!staging.isValid())
        return QStringLiteral("Թղթապանակում հնարավոր չէ գրել՝ ") + folder;
    QStringList names;
    if (const QString failure = writeReports(reports, staging.path(), names); !failure.isEmpty())
        return QStringLiteral("Ֆայլը հնարավոր չէ գրել՝ ") + failure;
    for (const QString& name : names) {
        const QString target = QDir(folder).filePath(name);
        // QFile::rename() does not overwrite, so a file from an earlier export has to go first.
        QFile::remove(target);
        if (!QFile::rename(QDir(staging.path()).filePath(name), target))
            return QStringLiteral("Ֆայլը հնարավոր չէ տեղադրել՝ ") + target;
    }
    return {};
}
