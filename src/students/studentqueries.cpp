#include "students/studentqueries.h"

#include "db/conversion.h"

QString studentsOfClassSql(int classId)
{
    return QStringLiteral("SELECT Students.* FROM Students Where Class_ID = ") + sqlInteger(classId)
        + QStringLiteral(" ORDER By Students.LastName, Students.Name, Students.ThirdName");
}
