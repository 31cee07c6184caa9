#pragma once

#include "assessment/resultscale.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// A class's results in one semester at a glance, as the SQL aggregates give them.
struct SubjectAverage
{
    QString subject;
    std::optional<double> average; // none while the subject has no result
};

struct StudentAverage
{
    int studentId = -1;
    QString fullName; // last name, name, patronymic
    double average = 0;
};

struct ClassOverview
{
    QString classLabel; // "7 Ա (Սովորական)"
    QString semester; // its name
    std::vector<SubjectAverage> subjects; // those of the class's grade, in the report's order
    std::array<int, HighestResult + 1> counts {}; // counts[r]: results r from 1 to 10; counts[0] stays 0
    int notGraded = 0; // subjects of the class's students without a result yet
    std::vector<StudentAverage> students; // those with any result, the lowest average first
};

// Reads the class's overview from the database named by connection on a recordset of its own;
// semester 0 to 5. Throws DatabaseError.
ClassOverview loadClassOverview(const QString& connection, int classId, int semester);

// The students whose average is below threshold, the lowest first.
std::vector<StudentAverage> studentsBelow(const ClassOverview& overview, double threshold);

// An average as the windows and the report write it: one decimal, with the Armenian comma.
QString averageText(double average);
