/*
 * Looks up the row of one student and subject and writes all its fields, whether it was found or
 * is new. It uses the session's shared recordset, which callers must not be reading at the time.
 */
#include "assessment/resultsrow.h"

#include "assessment/assessmentqueries.h"
#include "db/recordset.h"
#include "session/session.h"

void writeSubjectResults(Session& session, int studentId, int subjectId,
                         const std::array<QString, SemesterCount>& results)
{
    const QString storedStudentId = assessmentStudentId(studentId);
    Recordset& recordset = session.recordset();
    recordset.Open(resultsOfStudentSql(storedStudentId, subjectId), session.connectionString());
    if (recordset.RecordCount() > 0)
        recordset.MoveFirst();
    else
        recordset.AddNew();
    // The key fields are written in both cases, because a new row has none yet.
    recordset.SetField(QStringLiteral("Student_ID"), storedStudentId);
    recordset.SetField(QStringLiteral("Subject_ID"), QString::asprintf("%d", subjectId));
    // Results go by column position, so the six semester columns must stay next to each other and
    // in order.
    for (size_t k = 0; k < results.size(); ++k)
        recordset.SetField(FirstSemesterResultPosition + int(k), results[k]);
    recordset.Update();
    recordset.Close();
}
