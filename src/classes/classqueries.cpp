#include "classes/classqueries.h"

QString classListSql()
{
    return QStringLiteral("SELECT Classes.*, NameOfClasses.ClassName, TypeOfClasses.ClassTypeName FROM (Classes "
                          "INNER JOIN NameOfClasses ON Classes.ClassName_ID = NameOfClasses.ClassName_ID) INNER JOIN "
                          "TypeOfClasses ON Classes.ClassType_ID = TypeOfClasses.ClassType_ID ORDER By "
                          "Classes.SubClass_ID, Classes.ClassType_ID, Classes.ClassName_ID");
}
