/*
 * Builds the SELECT texts for a class's semester results. The three queries about results share
 * one FROM and WHERE part, gradedResultsOf, so the averages per subject, the counts per result and
 * the averages per student cover the same rows. A change to that filter therefore reaches all of
 * them at once.
 */
#include "reports/classoverviewqueries.h"

#include "db/conversion.h"

namespace {

// Columns Result1 to Result6 hold the six semesters.
QString resultColumn(int semester)
{
    // Semesters count from 0 and columns from 1: semester 0 reads Result1, semester 5 reads
    // Result6.
    return QStringLiteral("StudentsSubjects.Result") + sqlInteger(semester + 1);
}

// Keeps subjects whose range GradeF to GradeL includes the grade: 5 to 9 passes for grade 7 but
// not for grade 4. The text begins with a space because it is joined straight onto a select list.
QString gradedResultsOf(int classId, int grade, int semester)
{
    return QStringLiteral(" FROM (Students INNER JOIN StudentsSubjects ON Students.Student_ID = "
                          "StudentsSubjects.Student_ID) INNER JOIN Subjects ON StudentsSubjects.Subject_ID = "
                          "Subjects.Subject_ID WHERE Students.Class_ID = ")
        + sqlInteger(classId) + QStringLiteral(" AND Subjects.GradeF <= ") + sqlInteger(grade)
        + QStringLiteral(" AND Subjects.GradeL >= ") + sqlInteger(grade) + QStringLiteral(" AND ")
        + resultColumn(semester) + QStringLiteral(" BETWEEN 1 AND 10");
}

} // namespace

QString subjectAveragesSql(int classId, int grade, int semester)
{
    return QStringLiteral("SELECT Subjects.Subject_ID, AVG(") + resultColumn(semester) + QStringLiteral(") AS Average")
        + gradedResultsOf(classId, grade, semester) + QStringLiteral(" GROUP BY Subjects.Subject_ID");
}

QString resultCountsSql(int classId, int grade, int semester)
{
    return QStringLiteral("SELECT ") + resultColumn(semester) + QStringLiteral(" AS Result, COUNT(*) AS Results")
        + gradedResultsOf(classId, grade, semester) + QStringLiteral(" GROUP BY ") + resultColumn(semester);
}

QString studentAveragesSql(int classId, int grade, int semester)
{
    // The names are grouped along with the id because a selected column outside an aggregate must
    // be in GROUP BY; the id keeps namesakes apart.
    return QStringLiteral("SELECT Students.Student_ID, Students.LastName, Students.Name, Students.ThirdName, AVG(")
        + resultColumn(semester) + QStringLiteral(") AS Average") + gradedResultsOf(classId, grade, semester)
        + QStringLiteral(" GROUP BY Students.Student_ID, Students.LastName, Students.Name, Students.ThirdName ORDER BY "
                         "Average, Students.LastName, Students.Name, Students.ThirdName");
}

QString classSizeSql(int classId)
{
    // Has no filter on results, so students without any are counted too, as the number of missing
    // results requires.
    return QStringLiteral("SELECT COUNT(*) AS Students FROM Students WHERE Students.Class_ID = ") + sqlInteger(classId);
}
