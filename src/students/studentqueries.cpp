/*
 * Builds the SQL texts that read, count, delete and compare students; nothing here runs them.
 * Numbers are written straight into the text, while the three names of the duplicate check stay as
 * ? parameters that the caller binds in the order last name, name, patronymic. The queries that
 * need a class's number or name reach it through inner joins, so a student whose class row is
 * missing yields no row there.
 */
#include "students/studentqueries.h"

#include "db/conversion.h"

QString studentsOfClassSql(int classId)
{
    return QStringLiteral("SELECT Students.* FROM Students Where Class_ID = ") + sqlInteger(classId)
        + QStringLiteral(" ORDER By Students.LastName, Students.Name, Students.ThirdName");
}

QString studentCountOfClassSql(int classId)
{
    return QStringLiteral("SELECT COUNT(*) AS StudentCount FROM Students WHERE Class_ID = ") + sqlInteger(classId);
}

QString studentSql(int studentId)
{
    return QStringLiteral("SELECT * FROM Students Where Student_ID=") + sqlInteger(studentId);
}

QString deleteStudentSql(int studentId)
{
    return QString::asprintf("Delete Students.* FROM Students Where Student_ID =%d", studentId);
}

QString gradeOfStudentSql(int studentId)
{
    return QStringLiteral("SELECT Classes.SubClass_ID FROM Students INNER JOIN Classes ON Students.Class_ID = "
                          "Classes.Class_ID WHERE Students.Student_ID = ")
        + sqlInteger(studentId);
}

QString sameStudentClassesSql(int schoolId, int studentId, int day, int month, int year)
{
    // The student's own id is excluded, so saving an existing student does not report that student
    // as its own double. Without DISTINCT each matching student gives a row: two matches in one
    // class return that class twice.
    return QStringLiteral("SELECT Classes.SubClass_ID, NameOfClasses.ClassName FROM (Students INNER JOIN Classes ON "
                          "Students.Class_ID = Classes.Class_ID) INNER JOIN NameOfClasses ON Classes.ClassName_ID = "
                          "NameOfClasses.ClassName_ID WHERE Students.School_ID = ")
        + sqlInteger(schoolId) + QStringLiteral(" AND Students.Student_ID <> ") + sqlInteger(studentId)
        + QStringLiteral(" AND Students.LastName = ? AND Students.Name = ? AND Students.ThirdName = ?")
        + QStringLiteral(" AND Students.Day = ") + sqlInteger(day) + QStringLiteral(" AND Students.Month = ")
        + sqlInteger(month) + QStringLiteral(" AND Students.Year = ") + sqlInteger(year)
        + QStringLiteral(" ORDER BY Classes.SubClass_ID, NameOfClasses.ClassName");
}

QString schoolStudentsSql()
{
    // StudentSearch::load reads these columns by position, so a change in their order must be made
    // in SchoolStudentsColumn too. TypeOfClasses supplies no column; its join only drops students
    // whose class has no matching type.
    return QStringLiteral(
        "SELECT Students.Student_ID, Students.Class_ID, Students.LastName, Students.Name, Students.ThirdName, "
        "Students.Day, Students.Month, Students.Year, Classes.SubClass_ID, NameOfClasses.ClassName FROM ((Students "
        "INNER JOIN Classes ON Students.Class_ID = Classes.Class_ID) INNER JOIN NameOfClasses ON "
        "Classes.ClassName_ID = NameOfClasses.ClassName_ID) INNER JOIN TypeOfClasses ON Classes.ClassType_ID = "
        "TypeOfClasses.ClassType_ID ORDER BY Students.LastName, Students.Name, Students.ThirdName, "
        "Classes.SubClass_ID, NameOfClasses.ClassName");
}
