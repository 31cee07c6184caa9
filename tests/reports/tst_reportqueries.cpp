/*
 * Compares the SQL text built by the report query functions with the full text expected, character
 * by character. No database is opened, so a statement's meaning is not tested here, only that it
 * stays the same. An intended change to a query has to be repeated in the matching data row.
 */
#include "reports/reportqueries.h"

#include <QTest>

class TestReportQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a built statement with its literal text. The expected text is split over
    // several lines, and the compiler joins the pieces, so the space at each join counts.
    void texts_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        QTest::newRow("school") << reportSchoolSql()
                                << QStringLiteral(
                                       "SELECT Schools.SchoolName, Regions.RegionName, States.StateName FROM ((Sel "
                                       "INNER JOIN Schools ON Sel.ID = Schools.School_ID) INNER JOIN Regions ON "
                                       "Schools.Region_ID = Regions.Region_ID) INNER JOIN States ON Regions.STATE_ID = "
                                       "States.State_ID");
        QTest::newRow("director") << reportDirectorSql()
                                  << QStringLiteral("SELECT Schools.DirFirstName, Schools.DirLastName FROM Sel INNER "
                                                    "JOIN Schools ON Sel.ID = Schools.School_ID");
        // The class ID goes into the text as a plain number at the very end.
        QTest::newRow("class") << reportClassSql(12)
                               << QStringLiteral(
                                      "SELECT Classes.*, NameOfClasses.ClassName, TypeOfClasses.ClassTypeName FROM "
                                      "(Classes INNER JOIN NameOfClasses ON Classes.ClassName_ID = "
                                      "NameOfClasses.ClassName_ID) INNER JOIN TypeOfClasses ON Classes.ClassType_ID = "
                                      "TypeOfClasses.ClassType_ID WHERE Classes.Class_ID=12");
        // A negative ID must keep its sign and gain no brackets or spaces.
        QTest::newRow("student") << reportStudentSql(-3)
                                 << QStringLiteral("SELECT Students.*, Classes.SubClass_ID FROM Students INNER JOIN "
                                                   "Classes ON Students.Class_ID = Classes.Class_ID WHERE "
                                                   "Students.Student_ID=-3");
        // The largest 32-bit int has to appear in full, without digit grouping or an exponent.
        QTest::newRow("class results")
            << reportClassResultsSql(2147483647)
            << QStringLiteral("SELECT StudentsSubjects.* FROM Students INNER JOIN StudentsSubjects ON "
                              "Students.Student_ID = StudentsSubjects.Student_ID WHERE Students.Class_ID=2147483647");
        QTest::newRow("student results") << reportStudentResultsSql(40)
                                         << QStringLiteral("SELECT * FROM StudentsSubjects WHERE Student_ID=40");
    }

    void texts()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }
};

// Plain strings need no GUI application, so the guiless main is enough.
QTEST_GUILESS_MAIN(TestReportQueries)
#include "tst_reportqueries.moc"
