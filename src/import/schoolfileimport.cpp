/*
 * Runs an import without a window, from the sheet to the saved school file. The sheet is read
 * first, then the school file is unpacked into a temporary folder, where importRows checks the
 * rows and stores the ready ones. The school file is written back only if students were stored.
 * Refusals and database errors come back as an ImportOutcome with its exit code and texts.
 */
#include "import/schoolfileimport.h"

#include "db/connectionstring.h"
#include "db/conversion.h"
#include "db/databaseerror.h"
#include "db/recordset.h"
#include "db/schoolschema.h"
#include "import/importmessages.h"
#include "import/importqueries.h"
#include "import/importstore.h"
#include "spreadsheet/spreadsheetfile.h"
#include "storage/privateworkfolder.h"
#include "storage/schoolfile.h"
#include "ui/databaseerrorreport.h"

#include <QTemporaryDir>

namespace {

ImportOutcome failure(const QString& reason)
{
    return {ImportExit::NothingStored, {}, reason + QLatin1Char('\n')};
}

// Counts all rows that are not ready, those of students already in the school included.
QString notReadyLines(const QList<ImportRow>& rows, int& count)
{
    QString lines;
    count = 0;
    for (const ImportRow& row : rows) {
        if (row.status == RowStatus::Ready)
            continue;
        lines += ImportMessage::rowLine(row.number, row.reason) + QLatin1Char('\n');
        ++count;
    }
    return lines;
}

int storedSchoolId(Recordset& recordset, const QString& connection)
{
    recordset.Open(storedSchoolSql(), connection);
    // No stored row gives 0, which the caller takes as no school, just like a value that is not
    // positive.
    const int schoolId = recordset.RecordCount() == 0 ? 0 : TextToInt(StoredText(recordset.Field(0)));
    recordset.Close();
    return schoolId;
}

// Checks the rows and stores the ready ones in the unpacked school; the outcome without the
// save.
ImportOutcome importRows(const ImportRequest& request, const Sheet& sheet, const QDate& today, int& stored)
{
    const QString connection = connectionStringFor(workingDatabasePath());
    Recordset recordset;
    const int schoolId = storedSchoolId(recordset, connection);
    if (schoolId <= 0)
        return failure(ImportMessage::noSchoolInFile);
    ImportContext context = schoolImportContext(recordset, connection, schoolId);
    // Replaces the current date set by schoolImportContext, so the age checks follow the date the
    // caller passed.
    context.today = today;
    if (!request.className.isEmpty()) {
        // An unknown class ends the import before any row is checked.
        context.chosenClass = classOfText(request.className, context.classes);
        if (!context.chosenClass)
            return failure(ImportMessage::unknownClass(request.className));
    }
    // front() needs at least one row; importIntoSchoolFile has already turned away an empty sheet.
    const QList<ImportField> columns = fieldsOfHeaders(sheet.rows.front().cells);
    // Rows can do without a class column when a class was chosen, so missingColumns is told
    // whether there is one.
    if (const QString missing = missingColumns(columns, context.chosenClass.has_value()); !missing.isEmpty())
        return failure(missing);
    const QList<ImportRow> rows = checkImportRows(sheet, columns, context);
    int refused = 0;
    ImportOutcome outcome {ImportExit::AllImported, {}, notReadyLines(rows, refused)};
    // With 30 rows of which 2 are not ready, nothing is stored unless skipRefused is set; with it,
    // 28 are stored and the exit code is RefusedSkipped.
    if (refused > 0 && !request.skipRefused) {
        outcome.exitCode = ImportExit::NothingStored;
        outcome.errors += ImportMessage::nothingStored(refused) + QLatin1Char('\n');
        return outcome;
    }
    stored = storeImportedStudents(recordset, connection, schoolId, rows);
    outcome.exitCode = refused > 0 ? ImportExit::RefusedSkipped : ImportExit::AllImported;
    outcome.output = ImportMessage::studentsStored(stored) + QLatin1Char('\n');
    return outcome;
}

} // namespace

ImportOutcome importIntoSchoolFile(const ImportRequest& request, const QDate& today)
{
    const SpreadsheetFile read = readSpreadsheetFile(request.sheet);
    if (!read.book.ok())
        return failure(request.sheet + QStringLiteral(": ") + read.book.refusal);
    if (read.book.sheets.isEmpty() || read.book.sheets.front().rows.isEmpty())
        return failure(request.sheet + QStringLiteral(": ") + ImportMessage::emptySheet);

    // Declared before workFolder and so destroyed after it: the folder still exists when
    // workFolder ends.
    QTemporaryDir work;
    if (!work.isValid())
        return failure(ImportMessage::noTemporaryFolder);
    const PrivateWorkFolder workFolder(work.path());
    if (const SchoolFileResult opened = OpenSchoolFile(request.schoolFile, checkSchoolSchema); !opened)
        return failure(ImportMessage::schoolFileUnreadable(opened.detail));
    ImportOutcome outcome;
    // Kept outside the try block because it decides below whether the school file has to be saved.
    int stored = 0;
    try {
        outcome = importRows(request, read.book.sheets.front(), today, stored);
    } catch (const DatabaseError& error) {
        // Only a failure the engine gives no cause for is taken for damaged data.
        const QString cause = DatabaseErrorCause::text(error.cause());
        return failure(cause.isEmpty() ? ImportMessage::schoolDataDamaged(error.description())
                                       : ImportMessage::engineFailure(cause, error.description()));
    }
    // Covers both a refusal and a run in which every row was skipped; the outcome already says
    // which, and the school file is not rewritten.
    if (stored == 0)
        return outcome;
    // The recordset has let go of the database: it can be packed.
    if (const SchoolFileResult saved = SaveSchoolFile(request.schoolFile); !saved)
        return failure(ImportMessage::schoolFileNotSaved(saved.detail));
    return outcome;
}
