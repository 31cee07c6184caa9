/*
 * Builds the SQL texts that the reports read with; nothing is run here. The chosen school is found
 * through the row in Sel, while class and student ids are appended through sqlInteger at the end
 * of the text. The joins are inner, so a row without its partner in a joined table drops out of
 * the result.
 */
#include "reports/reportqueries.h"

#include "db/conversion.h"

QString reportSchoolSql()
{
    // A school whose region is not found, or whose region has no state, gives no row.
    return QStringLiteral("SELECT Schools.SchoolName, Regions.RegionName, States.StateName FROM ((Sel INNER JOIN "
                          "Schools ON Sel.ID = Schools.School_ID) INNER JOIN Regions ON Schools.Region_ID = "
                          "Regions.Region_ID) INNER JOIN States ON Regions.STATE_ID = States.State_ID");
}

QString reportDirectorSql()
{
    // Joins neither region nor state, so a gap there does not hide the director.
    return QStringLiteral("SELECT Schools.DirFirstName, Schools.DirLastName FROM Sel INNER JOIN Schools ON Sel.ID = "
                          "Schools.School_ID");
}

QString reportClassSql(int classId)
{
    return QStringLiteral("SELECT Classes.*, NameOfClasses.ClassName, TypeOfClasses.ClassTypeName FROM (Classes "
                          "INNER JOIN NameOfClasses ON Classes.ClassName_ID = NameOfClasses.ClassName_ID) INNER JOIN "
                          "TypeOfClasses ON Classes.ClassType_ID = TypeOfClasses.ClassType_ID WHERE Classes.Class_ID=")
        + sqlInteger(classId);
}

QString reportStudentSql(int studentId)
{
    return QStringLiteral("SELECT Students.*, Classes.SubClass_ID FROM Students INNER JOIN Classes ON "
                          "Students.Class_ID = Classes.Class_ID WHERE Students.Student_ID=")
        + sqlInteger(studentId);
}

QString reportClassResultsSql(int classId)
{
    // Students serves to filter by class; no order is asked for, so a caller cannot count on one.
    return QStringLiteral("SELECT StudentsSubjects.* FROM Students INNER JOIN StudentsSubjects ON "
                          "Students.Student_ID = StudentsSubjects.Student_ID WHERE Students.Class_ID=")
        + sqlInteger(classId);
}

QString reportStudentResultsSql(int studentId)
{
    return QStringLiteral("SELECT * FROM StudentsSubjects WHERE Student_ID=") + sqlInteger(studentId);
}
