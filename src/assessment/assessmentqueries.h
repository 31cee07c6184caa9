#pragma once

#include <QString>

// The SQL texts of the assessment dialog.

// The subjects whose first and last grade enclose classNumber.
QString subjectsOfGradeSql(int grade);
QString semestersSql();
// The stored results of one student in one subject; studentId is the text made by
// assessmentStudentId, blank included.
QString resultsOfStudentSql(const QString& studentId, int subjectId);

// A student id as the assessment dialog writes and looks it up: " %d", with one leading blank.
QString assessmentStudentId(int studentId);
