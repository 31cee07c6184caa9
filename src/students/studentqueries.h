#pragma once

#include <QString>

// The SQL texts of the student list, the student editor and the student commands.
QString studentsOfClassSql(int classId);

// The one student, for loading it into the editor and for writing it back.
QString studentSql(int studentId);
QString deleteStudentSql(int studentId);
