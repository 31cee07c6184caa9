#pragma once

#include "db/semesterresults.h"

#include <QString>
#include <array>

class Session;

// Stores one student's six results in one subject as the only row of StudentsSubjects for that
// student and subject: the stored row is overwritten, or added when there is none. Both the
// results dialog and the class's gradebook write through here, so that they store alike.
void writeSubjectResults(Session& session, int studentId, int subjectId,
                         const std::array<QString, SemesterCount>& results);
