/*
 * Holds the windows' shared state in single definitions; texts start empty, rows at zero.
 */
#include "app/appglobals.h"

QString g_szTemplateFile;
QString g_szSchoolFile;

QString g_strSchoolId;
QString g_strClassId;
QString g_strStudentId;
QString g_strClassNumber;
QString g_strClassType;
QString g_strClassNameId;
QString g_strStateId;

int g_nListRow = 0;
int g_nClassRow = 0;
