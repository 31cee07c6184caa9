#include "students/studentqueries.h"

#include "db/conversion.h"

QString studentsOfClassSql(int classId)
{
    return QStringLiteral("SELECT Students.* FROM Students Where Class_ID = ") + sqlInteger(classId)
        + QStringLiteral(" ORDER By Students.LastName, Students.Name, Students.ThirdName");
}

QString studentSql(int studentId)
{
    return QStringLiteral("SELECT * FROM Students Where Student_ID=") + sqlInteger(studentId);
}

QString deleteStudentSql(int studentId)
{
    return QString::asprintf("Delete Students.* FROM Students Where Student_ID =%d", studentId);
}
