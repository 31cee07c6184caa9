#pragma once

#include <QString>

// SQL texts of the student editor and the student commands.

// The one student, for loading it into the editor and for writing it back.
QString studentSql(int studentId);
QString deleteStudentSql(int studentId);
