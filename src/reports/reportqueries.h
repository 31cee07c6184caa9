#pragma once

#include <QString>

// The SQL texts of the printed and exported reports. Every value is a number made by the program.

// The chosen school with its region and state, from the row that records the choice.
QString reportSchoolSql();
// The chosen school's director, for the signature line.
QString reportDirectorSql();
// The one class with its number, name and type.
QString reportClassSql(int classId);
// The student with the class's number, so that the subjects of the grade can be found.
QString reportStudentSql(int studentId);
// Every stored result row of the class's students.
QString reportClassResultsSql(int classId);
// Every stored result row of one student.
QString reportStudentResultsSql(int studentId);
