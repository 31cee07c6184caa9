#pragma once

#include <QString>

// The SQL texts of the main window's school choice and details.
QString statesSql();
QString regionsOfStateSql(int stateId);
QString schoolsOfRegionSql(int regionId);
QString storedChoiceSql();
// The school's row whose details the window shows (two blanks after "=").
QString schoolDetailsSql(int schoolId);
// The school's row into which confirmed details are written.
QString schoolRowSql(int schoolId);
