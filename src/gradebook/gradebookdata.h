#pragma once

#include "db/semesterresults.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <utility>
#include <vector>

class Session;

// A student's six results in one subject; 0 is "not graded yet", as the results dialog stores it.
using SixResults = std::array<int, SemesterCount>;

struct GradebookStudent
{
    int id = -1;
    QString fullName; // last name, name, patronymic
};

struct GradebookSubject
{
    int id = -1;
    QString name;
};

// A class's students in the student list's order, the subjects of its grade, the semesters'
// names and the results stored for them, by (student id, subject id).
struct GradebookData
{
    std::vector<GradebookStudent> students;
    std::vector<GradebookSubject> subjects;
    QStringList semesters;
    std::map<std::pair<int, int>, SixResults> results;
};

GradebookData loadGradebook(Session& session, int classId, int grade);

struct SubjectResultsRow
{
    int studentId = -1;
    int subjectId = -1;
    SixResults results {};
};

// Stores the rows in one transaction, each as the results dialog stores it; on any failure
// nothing of them is stored and the failure is thrown on.
void storeGradebookRows(Session& session, const std::vector<SubjectResultsRow>& rows);
