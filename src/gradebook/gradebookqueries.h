#pragma once

#include <QString>

// The SQL texts of the gradebook beside those it shares with the student list and the results
// dialog.

// Every StudentsSubjects row of the class's students.
QString resultsOfClassSql(int classId);
