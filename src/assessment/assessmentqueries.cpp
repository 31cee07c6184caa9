#include "assessment/assessmentqueries.h"

QString subjectsOfGradeSql(const QString& classNumber)
{
    return QStringLiteral("SELECT * FROM Subjects WHERE (((Subjects.GradeF)<=") + classNumber
        + QStringLiteral(") AND ((Subjects.GradeL)>=") + classNumber + QStringLiteral(")) ");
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
    return QString::asprintf(" %d", studentId);
}
