#include "classes/classqueries.h"

namespace {

QString decimal(int value)
{
    return QString::asprintf("%d", value);
}

} // namespace

QString classNamesOnOfferSql(int schoolId, int number, int type, int changedClassId)
{
    QString sql = QStringLiteral("SELECT * FROM NameOfClasses WHERE NameOfClasses.ClassName_ID Not In (")
        + QStringLiteral(" SELECT  Classes.ClassName_ID FROM Classes WHERE (((Classes.SCHOOL_ID)= ") + decimal(schoolId)
        + QStringLiteral(") AND ((Classes.SubClass_ID)= ") + decimal(number)
        + QStringLiteral(") AND ((Classes.ClassType_ID)=") + decimal(type) + QStringLiteral(")");
    if (changedClassId != NoClassId)
        sql += QStringLiteral(" AND ((Classes.Class_ID)<>") + decimal(changedClassId) + QStringLiteral(")");
    return sql + QStringLiteral("))");
}

QString allClassesSql()
{
    return QStringLiteral("SELECT * FROM Classes");
}

QString classByIdSql(int classId)
{
    return QStringLiteral("SELECT * FROM Classes WHERE Class_ID=") + decimal(classId);
}

QString updateClassSql(int number, int nameId, int type, int classId)
{
    return QStringLiteral("UPDATE Classes SET Classes.SubClass_ID = ") + decimal(number)
        + QStringLiteral(", Classes.ClassName_ID = ") + decimal(nameId) + QStringLiteral(", Classes.ClassType_ID = ")
        + decimal(type) + QStringLiteral(" WHERE (( Classes.Class_ID = ") + decimal(classId) + QStringLiteral("))");
}

QString deleteClassSql(int classId)
{
    return QString::asprintf("Delete Classes.* FROM Classes Where Classes.Class_ID =%d", classId);
}
