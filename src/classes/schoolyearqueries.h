#pragma once

#include <QString>

// The SQL texts of the new school year: every value is a number made by the program. Like the
// class list, they take every class of the school file.

inline constexpr int FirstGrade = 1;
inline constexpr int LastGrade = 12;
// Classes that reach this grade take the general type.
inline constexpr int FirstUpperGrade = 10;
inline constexpr int GeneralClassType = 4;

// The classes of a grade as the class list names them ("12Ա"), with their number of students.
QString classesOfGradeSql(int grade);

// The classes of a grade; their students and the students' results go with them (cascading references).
QString removeClassesOfGradeSql(int grade);

// Every class of a grade one grade up; those reaching the first upper grade become general.
QString moveGradeUpSql(int grade);
