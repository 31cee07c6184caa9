/*
 * Compares the SQL texts of the change to a new school year with their full expected wording,
 * without running them. Each row of text_data() holds a built text and its literal, which text()
 * compares.
 */
#include "classes/schoolyearqueries.h"

#include <QTest>

// Each SQL text of the new school year, blanks included.
class TestSchoolYearQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");

        QTest::newRow("leaving classes")
            << classesOfGradeSql(12)
            << QStringLiteral("SELECT Classes.SubClass_ID || NameOfClasses.ClassName AS ClassLabel, (SELECT Count(*) "
                              "FROM Students WHERE Students.Class_ID = Classes.Class_ID) AS StudentCount FROM Classes "
                              "INNER JOIN NameOfClasses ON Classes.ClassName_ID = NameOfClasses.ClassName_ID WHERE "
                              "Classes.SubClass_ID = 12 ORDER BY Classes.ClassName_ID");
        QTest::newRow("leaving classes removed")
            << removeClassesOfGradeSql(12) << QStringLiteral("DELETE FROM Classes WHERE Classes.SubClass_ID = 12");
        // The statement takes every class that is in the grade when it runs. Moving 1 to 2 before
        // 2 to 3 would carry the first grade up twice, so the statements have to run from the
        // highest grade down, after the removal of grade 12.
        QTest::newRow("first grade up") << moveGradeUpSql(
            1) << QStringLiteral("UPDATE Classes SET Classes.SubClass_ID = 2 WHERE Classes.SubClass_ID = 1");
        // Grade 9 is the one case here that also sets ClassType_ID; the rows for 1, 10 and 11 show
        // the type left alone.
        QTest::newRow("ninth grade up, general type")
            << moveGradeUpSql(9)
            << QStringLiteral("UPDATE Classes SET Classes.SubClass_ID = 10, Classes.ClassType_ID = 4 WHERE "
                              "Classes.SubClass_ID = 9");
        QTest::newRow("tenth grade up keeps its type")
            << moveGradeUpSql(10)
            << QStringLiteral("UPDATE Classes SET Classes.SubClass_ID = 11 WHERE Classes.SubClass_ID = 10");
        QTest::newRow("eleventh grade up")
            << moveGradeUpSql(11)
            << QStringLiteral("UPDATE Classes SET Classes.SubClass_ID = 12 WHERE Classes.SubClass_ID = 11");
    }

    void text()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }
};

QTEST_APPLESS_MAIN(TestSchoolYearQueries)
#include "tst_schoolyearqueries.moc"
