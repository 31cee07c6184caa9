#pragma once

#include <QString>

// Files of the process: the template school file beside the program and the current school
// file (empty when none is current).
extern QString g_szTemplateFile;
extern QString g_szSchoolFile;

// Selections shared between the windows, as decimal texts made by the program, never typed text.
extern QString g_strSchoolId;
extern QString g_strClassId;
extern QString g_strStudentId;
extern QString g_strClassNumber;
extern QString g_strClassType;
extern QString g_strClassNameId;
extern QString g_strStateId;

// The running row while a list is filled, and the class row the user last selected.
extern int g_nListRow;
extern int g_nClassRow;
