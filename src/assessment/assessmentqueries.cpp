/*
 * Builds the SQL texts for subjects, semesters and stored results by joining strings. The student
 * id goes in as given, so it must be text from assessmentStudentId.
 */
#include "assessment/assessmentqueries.h"

QString subjectsOfGradeSql(int grade)
{
    const QString number = QString::asprintf("%d", grade);
    // Both bounds are inclusive: grade 5 admits a subject with GradeF 5 and GradeL 9, but not one
    // with GradeF 6.
    return QStringLiteral("SELECT * FROM Subjects WHERE (((Subjects.GradeF)<=") + number
        + QStringLiteral(") AND ((Subjects.GradeL)>=") + number + QStringLiteral(")) ");
}

QString semestersSql()
{
    return QStringLiteral("SELECT * FROM Semester");
}

QString resultsOfStudentSql(const QString& studentId, int subjectId)
{
    return QStringLiteral("SELECT StudentsSubjects.* FROM Students INNER JOIN StudentsSubjects ")
        + QStringLiteral(" ON Students.Student_ID = StudentsSubjects.Student_ID WHERE StudentsSubjects.Student_ID=")
        + studentId + QStringLiteral(" AND StudentsSubjects.Subject_ID=") + QString::asprintf("%d", subjectId);
}

QString assessmentStudentId(int studentId)
{
    // Id 17 becomes " 17", so the condition above reads "Student_ID= 17".
    return QString::asprintf(" %d", studentId);
}
