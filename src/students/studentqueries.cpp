#include "students/studentqueries.h"

QString studentSql(int studentId)
{
    return QStringLiteral("SELECT * FROM Students Where Student_ID=") + QString::asprintf("%d", studentId);
}

QString deleteStudentSql(int studentId)
{
    return QString::asprintf("Delete Students.* FROM Students Where Student_ID =%d", studentId);
}
