/*
 * Reads a class's gradebook with four queries, run one after another on the session's recordset,
 * and writes edited rows back in one transaction. Results are keyed by student and subject id, not
 * by position, so a pair without a stored row is simply absent from the map.
 */
#include "gradebook/gradebookdata.h"

#include "assessment/assessmentqueries.h"
#include "assessment/resultsrow.h"
#include "db/conversion.h"
#include "db/rowloop.h"
#include "db/transaction.h"
#include "gradebook/gradebookqueries.h"
#include "session/session.h"
#include "students/studentqueries.h"

namespace {

int intField(const Recordset& row, const QString& name)
{
    return TextToInt(StoredText(row.Field(name)));
}

QString textField(const Recordset& row, const QString& name)
{
    return StoredText(row.Field(name));
}

} // namespace

GradebookData loadGradebook(Session& session, int classId, int grade)
{
    GradebookData data;
    Recordset& recordset = session.recordset();
    const QString& connection = session.connectionString();
    forEachRow(recordset, studentsOfClassSql(classId), connection, [&](const Recordset& row) {
        // The three name parts are joined by single spaces; an empty part still leaves its space.
        data.students.push_back(
            {intField(row, QStringLiteral("Student_ID")),
             QStringList {textField(row, QStringLiteral("LastName")), textField(row, QStringLiteral("Name")),
                          textField(row, QStringLiteral("ThirdName"))}
                 .join(QLatin1Char(' '))});
    });
    forEachRow(recordset, subjectsOfGradeSql(grade), connection, [&](const Recordset& row) {
        data.subjects.push_back(
            {intField(row, QStringLiteral("Subject_ID")), textField(row, QStringLiteral("SubjectName"))});
    });
    forEachRow(recordset, semestersSql(), connection,
               [&](const Recordset& row) { data.semesters << textField(row, QStringLiteral("Name")); });
    forEachRow(recordset, resultsOfClassSql(classId), connection, [&](const Recordset& row) {
        SixResults results {};
        // Results are read by position: results[2] comes from FirstSemesterResultPosition + 2. The
        // query must therefore keep the six result columns side by side and in semester order.
        for (size_t k = 0; k < results.size(); ++k)
            results[k] = TextToInt(StoredText(row.Field(FirstSemesterResultPosition + int(k))));
        // Should the query return a pair twice, the later row replaces the earlier one.
        data.results[{intField(row, QStringLiteral("Student_ID")), intField(row, QStringLiteral("Subject_ID"))}]
            = results;
    });
    return data;
}

void storeGradebookRows(Session& session, const std::vector<SubjectResultsRow>& rows)
{
    // An exception from any row leaves the lambda and makes inTransaction roll back the rows
    // before it.
    inTransaction(session.recordset(), session.connectionString(), [&] {
        for (const SubjectResultsRow& row : rows) {
            std::array<QString, SemesterCount> texts;
            // All six results are written, not just the edited ones; an ungraded semester goes as
            // "0", not as an empty text.
            for (size_t k = 0; k < texts.size(); ++k)
                texts[k] = QString::number(row.results[k]);
            writeSubjectResults(session, row.studentId, row.subjectId, texts);
        }
    });
}
