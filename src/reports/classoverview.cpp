/*
 * Gathers one class's results in one semester by running a chain of aggregate queries and putting
 * their rows into a ClassOverview. The class is read first, because its grade decides which
 * subjects the later queries cover. Averages are then matched to the grade's subjects by id, and
 * the count of missing results is worked out from the totals. One recordset serves the queries in
 * turn. The remaining functions work on the finished overview without touching the database.
 */
#include "reports/classoverview.h"

#include "assessment/assessmentqueries.h"
#include "db/conversion.h"
#include "db/recordset.h"
#include "db/rowloop.h"
#include "reports/classoverviewqueries.h"
#include "reports/reportdata.h"
#include "reports/reportqueries.h"

#include <QHash>
#include <QLocale>

namespace {

QString text(const Recordset& row, const char* column)
{
    return StoredText(row.Field(QLatin1String(column)));
}

int integer(const Recordset& row, const char* column)
{
    return TextToInt(text(row, column));
}

double real(const Recordset& row, const char* column)
{
    return row.Field(QLatin1String(column)).toDouble();
}

} // namespace

ClassOverview loadClassOverview(const QString& connection, int classId, int semester)
{
    ClassOverview overview;
    Recordset recordset;
    // Stays 0 when the class has no row; the subject, average and count queries below all depend
    // on it, so the class must be read before them.
    int grade = 0;
    forEachRow(recordset, reportClassSql(classId), connection, [&](const Recordset& row) {
        grade = integer(row, "SubClass_ID");
        overview.classLabel = text(row, "SubClass_ID") + QLatin1Char(' ') + text(row, "ClassName")
            + QStringLiteral(" (") + text(row, "ClassTypeName") + QLatin1Char(')');
    });
    overview.semester = reportSemesters(connection).value(semester);

    // Collected by subject id first, since the averages query returns no row for a subject without
    // results, while the overview must still list that subject.
    QHash<int, double> averages;
    forEachRow(recordset, subjectAveragesSql(classId, grade, semester), connection,
               [&](const Recordset& row) { averages.insert(integer(row, "Subject_ID"), real(row, "Average")); });
    forEachRow(recordset, subjectsOfGradeSql(grade), connection, [&](const Recordset& row) {
        const int id = integer(row, "Subject_ID");
        overview.subjects.push_back(
            {text(row, "SubjectName"), averages.contains(id) ? std::optional(averages.value(id)) : std::nullopt});
    });

    int graded = 0;
    forEachRow(recordset, resultCountsSql(classId, grade, semester), connection, [&](const Recordset& row) {
        const int result = integer(row, "Result");
        // The result is used as an index into counts, so the range check must come before the
        // write.
        if (result >= 1 && result <= HighestResult) {
            overview.counts[result] = integer(row, "Results");
            graded += overview.counts[result];
        }
    });
    int students = 0;
    forEachRow(recordset, classSizeSql(classId), connection,
               [&](const Recordset& row) { students = integer(row, "Students"); });
    // Each student is expected to have one result per subject: 20 students with 10 subjects and
    // 150 results leave 200 - 150 = 50 not graded.
    overview.notGraded = students * int(overview.subjects.size()) - graded;

    forEachRow(recordset, studentAveragesSql(classId, grade, semester), connection, [&](const Recordset& row) {
        overview.students.push_back(
            {integer(row, "Student_ID"),
             text(row, "LastName") + QLatin1Char(' ') + text(row, "Name") + QLatin1Char(' ') + text(row, "ThirdName"),
             real(row, "Average")});
    });
    return overview;
}

std::vector<StudentAverage> studentsBelow(const ClassOverview& overview, double threshold)
{
    std::vector<StudentAverage> below;
    for (const StudentAverage& student : overview.students) {
        // Compares the unrounded average: with a threshold of 4.0, 3.96 is listed although
        // averageText rounds it to one decimal as 4,0.
        if (student.average < threshold)
            below.push_back(student);
    }
    return below;
}

QString averageText(double average)
{
    return QLocale(QLocale::Armenian, QLocale::Armenia).toString(average, 'f', 1);
}
