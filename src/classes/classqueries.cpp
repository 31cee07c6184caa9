/*
 * Builds the SQL texts for listing, reading, changing and deleting classes and for offering free
 * class names. The functions only return text and keep no state; running it is the caller's part.
 * Two list queries complement each other: one takes classes whose name and type both exist, the
 * other takes the rest.
 */
#include "classes/classqueries.h"

#include "db/conversion.h"

QString classNamesOnOfferSql(int schoolId, int number, int changedClassId)
{
    // The inner query collects the names already used. For school 3, number 5 and changed class 7
    // it takes the names of that school's classes numbered 5, except class 7, so class 7 can keep
    // its name.
    QString sql = QStringLiteral("SELECT * FROM NameOfClasses WHERE NameOfClasses.ClassName_ID Not In (")
        + QStringLiteral(" SELECT  Classes.ClassName_ID FROM Classes WHERE (((Classes.SCHOOL_ID)= ")
        + sqlInteger(schoolId) + QStringLiteral(") AND ((Classes.SubClass_ID)= ") + sqlInteger(number)
        + QStringLiteral(")");
    if (changedClassId != NoClassId)
        sql += QStringLiteral(" AND ((Classes.Class_ID)<>") + sqlInteger(changedClassId) + QStringLiteral(")");
    // Closes the WHERE condition and the Not In list; any further condition must be added before
    // this.
    return sql + QStringLiteral("))");
}

QString allClassesSql()
{
    return QStringLiteral("SELECT * FROM Classes");
}

QString classByIdSql(int classId)
{
    return QStringLiteral("SELECT * FROM Classes WHERE Class_ID=") + sqlInteger(classId);
}

QString updateClassSql(int number, int nameId, int type, int classId)
{
    // The arguments are all int, so swapping two compiles without complaint: the order is number,
    // name id, type, class id.
    return QStringLiteral("UPDATE Classes SET Classes.SubClass_ID = ") + sqlInteger(number)
        + QStringLiteral(", Classes.ClassName_ID = ") + sqlInteger(nameId) + QStringLiteral(", Classes.ClassType_ID = ")
        + sqlInteger(type) + QStringLiteral(" WHERE (( Classes.Class_ID = ") + sqlInteger(classId)
        + QStringLiteral("))");
}

QString deleteClassSql(int classId)
{
    return QString::asprintf("Delete Classes.* FROM Classes Where Classes.Class_ID =%d", classId);
}

QString classListSql()
{
    // The inner joins drop a class whose name id or type id matches no row. Sorting by number
    // comes first, so 9 precedes 10 when the column holds numbers.
    return QStringLiteral("SELECT Classes.*, NameOfClasses.ClassName, TypeOfClasses.ClassTypeName FROM (Classes "
                          "INNER JOIN NameOfClasses ON Classes.ClassName_ID = NameOfClasses.ClassName_ID) INNER JOIN "
                          "TypeOfClasses ON Classes.ClassType_ID = TypeOfClasses.ClassType_ID ORDER By "
                          "Classes.SubClass_ID, Classes.ClassType_ID, Classes.ClassName_ID");
}

QString classesMissingNameOrTypeSql()
{
    // The left joins keep every class, and the WHERE then keeps those where a joined key is Null,
    // that is, where no match was found. No class can appear in both lists.
    return QStringLiteral("SELECT Classes.*, NameOfClasses.ClassName, TypeOfClasses.ClassTypeName FROM (Classes "
                          "LEFT JOIN NameOfClasses ON Classes.ClassName_ID = NameOfClasses.ClassName_ID) LEFT JOIN "
                          "TypeOfClasses ON Classes.ClassType_ID = TypeOfClasses.ClassType_ID WHERE "
                          "NameOfClasses.ClassName_ID IS NULL OR TypeOfClasses.ClassType_ID IS NULL ORDER By "
                          "Classes.SubClass_ID, Classes.ClassType_ID, Classes.ClassName_ID");
}
