/*
 * Builds a query reaching results through the join with Students; a student without any gives no
 * row.
 */
#include "gradebook/gradebookqueries.h"

#include "db/conversion.h"

QString resultsOfClassSql(int classId)
{
    return QStringLiteral("SELECT StudentsSubjects.* FROM Students INNER JOIN StudentsSubjects")
        + QStringLiteral(" ON Students.Student_ID = StudentsSubjects.Student_ID WHERE Students.Class_ID = ")
        + sqlInteger(classId);
}
