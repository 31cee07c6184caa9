#pragma once

#include <QString>

// The SQL texts of the import.

// The school's classes with their grades and names.
QString schoolClassesSql(int schoolId);

// The names, birth dates and classes of the school's students, to tell a student already there.
QString schoolStudentsSql(int schoolId);

// Adds count students with one statement; each row's nine values are bound in the order Class_ID,
// School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex.
QString insertStudentsSql(int count);
inline constexpr int StudentsInsertedAtOnce = 100;

// The imported students are added in one transaction: all of them or none.

// The school the school file holds: the one chosen when it was made.
QString storedSchoolSql();
