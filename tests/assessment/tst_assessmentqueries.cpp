/*
 * Builds the queries for sample grades and students and compares them with literals as whole
 * strings, without any database. The data function calls the builders while it fills the table,
 * and the test function only compares each pair.
 */
#include "assessment/assessmentqueries.h"

#include <QTest>

// The SQL texts of the assessment dialog, blanks included.
class TestAssessmentQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        // The grade goes into both bounds, and both include it, so a subject taught in grade 7
        // only (7 to 7) is found.
        QTest::newRow("subjects of grade 7")
            << subjectsOfGradeSql(7)
            << QStringLiteral("SELECT * FROM Subjects WHERE (((Subjects.GradeF)<=7) AND ((Subjects.GradeL)>=7)) ");
        QTest::newRow("subjects of grade 12")
            << subjectsOfGradeSql(12)
            << QStringLiteral("SELECT * FROM Subjects WHERE (((Subjects.GradeF)<=12) AND ((Subjects.GradeL)>=12)) ");
        QTest::newRow("semesters") << semestersSql() << QStringLiteral("SELECT * FROM Semester");
        QTest::newRow("results: one blank after Student_ID=, two before ON")
            << resultsOfStudentSql(assessmentStudentId(42), 5)
            << QStringLiteral("SELECT StudentsSubjects.* FROM Students INNER JOIN StudentsSubjects  ON "
                              "Students.Student_ID = StudentsSubjects.Student_ID WHERE "
                              "StudentsSubjects.Student_ID= 42 AND StudentsSubjects.Subject_ID=5");
        // The blank belongs to the id text itself, which is why the query above reads "Student_ID=
        // 42". A negative id keeps its sign after the blank.
        QTest::newRow("student id") << assessmentStudentId(7) << QStringLiteral(" 7");
        QTest::newRow("negative student id") << assessmentStudentId(-3) << QStringLiteral(" -3");
    }
    void text()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }
};

QTEST_MAIN(TestAssessmentQueries)
#include "tst_assessmentqueries.moc"
