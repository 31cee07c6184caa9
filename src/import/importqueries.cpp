/*
 * Builds the SQL texts of the import. Ids go into the text as numbers through sqlInteger, while
 * the students' values stay placeholders that the caller binds when it runs the statement.
 */
#include "import/importqueries.h"

#include "db/conversion.h"

#include <QStringList>

QString schoolClassesSql(int schoolId)
{
    return QStringLiteral("SELECT Classes.Class_ID, Classes.SubClass_ID, NameOfClasses.ClassName FROM Classes INNER "
                          "JOIN NameOfClasses ON Classes.ClassName_ID = NameOfClasses.ClassName_ID WHERE "
                          "Classes.School_ID = ")
        + sqlInteger(schoolId) + QStringLiteral(" ORDER BY Classes.SubClass_ID, NameOfClasses.ClassName");
}

QString schoolStudentsSql(int schoolId)
{
    // Both joins are inner, so a student without a matching class row is not returned.
    return QStringLiteral("SELECT Students.LastName, Students.Name, Students.ThirdName, Students.Day, Students.Month, "
                          "Students.Year, Classes.SubClass_ID, NameOfClasses.ClassName FROM (Students INNER JOIN "
                          "Classes ON Students.Class_ID = Classes.Class_ID) INNER JOIN NameOfClasses ON "
                          "Classes.ClassName_ID = NameOfClasses.ClassName_ID WHERE Students.School_ID = ")
        + sqlInteger(schoolId);
}

QString insertStudentsSql(int count)
{
    // A count of 2 gives two groups of nine placeholders, so 18 values to bind. The count must be
    // at least 1, since the statement would otherwise end after VALUES.
    QStringList rows;
    for (int row = 0; row < count; ++row)
        rows.append(QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    return QStringLiteral(
               "INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex) "
               "VALUES ")
        + rows.join(QStringLiteral(", "));
}

QString storedSchoolSql()
{
    return QStringLiteral("SELECT ID FROM Sel");
}
