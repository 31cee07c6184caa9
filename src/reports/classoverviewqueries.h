#pragma once

#include <QString>

// The SQL texts behind the charts of a class's results in one semester (0 to 5). They count the
// results from 1 to 10 of the subjects that the class's grade learns; 0 is no result yet. Every
// value is a number made by the program.

// Per subject: Subject_ID, and Average of its results.
QString subjectAveragesSql(int classId, int grade, int semester);
// Per result: Result, and the number of times it was given (Results).
QString resultCountsSql(int classId, int grade, int semester);
// Per student with any result: Student_ID, the three names and Average, the lowest average first.
QString studentAveragesSql(int classId, int grade, int semester);
// The number of the class's students (Students).
QString classSizeSql(int classId);
