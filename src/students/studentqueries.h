#pragma once

#include <QString>

// The SQL texts of the student list and the student commands.
QString studentsOfClassSql(int classId);
