/*
 * Builds the SQL that lists, removes and promotes the classes of one grade, across all schools in
 * the file.
 */
#include "classes/schoolyearqueries.h"

#include "db/conversion.h"

QString classesOfGradeSql(int grade)
{
    // Counting in a subquery keeps classes without students in the result, with 0.
    return QStringLiteral("SELECT Classes.SubClass_ID || NameOfClasses.ClassName AS ClassLabel, (SELECT Count(*) "
                          "FROM Students WHERE Students.Class_ID = Classes.Class_ID) AS StudentCount FROM Classes "
                          "INNER JOIN NameOfClasses ON Classes.ClassName_ID = NameOfClasses.ClassName_ID WHERE "
                          "Classes.SubClass_ID = ")
        + sqlInteger(grade) + QStringLiteral(" ORDER BY Classes.ClassName_ID");
}

QString removeClassesOfGradeSql(int grade)
{
    return QStringLiteral("DELETE FROM Classes WHERE Classes.SubClass_ID = ") + sqlInteger(grade);
}

QString moveGradeUpSql(int grade)
{
    // Grade 9 becomes 10 and also gets type 4; grade 10 becomes 11 and keeps its type. Run it from
    // the highest grade down: moving 5 to 6 and then 6 to 7 would promote the same class twice.
    const int reached = grade + 1;
    QString sql = QStringLiteral("UPDATE Classes SET Classes.SubClass_ID = ") + sqlInteger(reached);
    if (reached == FirstUpperGrade)
        sql += QStringLiteral(", Classes.ClassType_ID = ") + sqlInteger(GeneralClassType);
    return sql + QStringLiteral(" WHERE Classes.SubClass_ID = ") + sqlInteger(grade);
}
