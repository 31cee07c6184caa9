/*
 * Compares the SQL texts returned by the student query builders with exact expected strings, so a
 * changed blank, column or join order fails its row. The builders are called while texts_data()
 * fills the table, and Qt Test then runs texts() once for each row. No database is opened, so a
 * pass proves the wording of a statement and not that an engine accepts it.
 */
#include "students/studentqueries.h"

#include <QTest>

// The statements of the student editor and commands, blanks included.
class TestStudentQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one student") << studentSql(17) << "SELECT * FROM Students Where Student_ID=17";
        // A negative id goes into the text like any other number: -1 gives Student_ID=-1.
        QTest::newRow("a new student") << studentSql(-1) << "SELECT * FROM Students Where Student_ID=-1";
        // The blank before the equals sign counts, since the comparison is exact; the select above
        // has none there.
        QTest::newRow("delete") << deleteStudentSql(1234) << "Delete Students.* FROM Students Where Student_ID =1234";
        QTest::newRow("grade of a student")
            << gradeOfStudentSql(8)
            << "SELECT Classes.SubClass_ID FROM Students INNER JOIN Classes ON Students.Class_ID = Classes.Class_ID "
               "WHERE Students.Student_ID = 8";
        // The names are never part of the text: each is a bound value.
        QTest::newRow("the same student elsewhere")
            << sameStudentClassesSql(37, -1, 5, 3, 2001)
            << "SELECT Classes.SubClass_ID, NameOfClasses.ClassName FROM (Students INNER JOIN Classes ON "
               "Students.Class_ID = Classes.Class_ID) INNER JOIN NameOfClasses ON Classes.ClassName_ID = "
               "NameOfClasses.ClassName_ID WHERE Students.School_ID = 37 AND Students.Student_ID <> -1 AND "
               "Students.LastName = ? AND Students.Name = ? AND Students.ThirdName = ? AND Students.Day = 5 AND "
               "Students.Month = 3 AND Students.Year = 2001 ORDER BY Classes.SubClass_ID, NameOfClasses.ClassName";
        // There is no WHERE here, but the inner joins still drop a student whose class, class name
        // or class type has no matching row.
        QTest::newRow("the students of every class")
            << schoolStudentsSql()
            << "SELECT Students.Student_ID, Students.Class_ID, Students.LastName, Students.Name, Students.ThirdName, "
               "Students.Day, Students.Month, Students.Year, Classes.SubClass_ID, NameOfClasses.ClassName FROM "
               "((Students INNER JOIN Classes ON Students.Class_ID = Classes.Class_ID) INNER JOIN NameOfClasses ON "
               "Classes.ClassName_ID = NameOfClasses.ClassName_ID) INNER JOIN TypeOfClasses ON Classes.ClassType_ID = "
               "TypeOfClasses.ClassType_ID ORDER BY Students.LastName, Students.Name, Students.ThirdName, "
               "Classes.SubClass_ID, NameOfClasses.ClassName";
    }
    void texts()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }
};

QTEST_MAIN(TestStudentQueries)
#include "tst_studentqueries.moc"
