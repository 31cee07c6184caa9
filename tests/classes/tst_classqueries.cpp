/*
 * Compares the SQL texts built for the class editor and the class commands with their full
 * expected wording. One table-driven test does it: text_data() calls each builder and puts its
 * result beside the literal, and text() compares the two. No database is opened, so a changed
 * blank or bracket fails here even where the SQL would mean the same.
 */
#include "classes/classqueries.h"

#include <QTest>

// Each SQL text of the class editor and the class commands, blanks included.
class TestClassQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");

        QTest::newRow("names on offer for a new class")
            << classNamesOnOfferSql(37, 10)
            << QStringLiteral("SELECT * FROM NameOfClasses WHERE NameOfClasses.ClassName_ID Not In ( SELECT  "
                              "Classes.ClassName_ID FROM Classes WHERE (((Classes.SCHOOL_ID)= 37) AND "
                              "((Classes.SubClass_ID)= 10)))");
        // The third argument adds the condition on Class_ID. It leaves class 12 itself out of the
        // names in use, so its present name stays on offer while it is being changed.
        QTest::newRow("names on offer for a changed class")
            << classNamesOnOfferSql(37, 11, 12)
            << QStringLiteral("SELECT * FROM NameOfClasses WHERE NameOfClasses.ClassName_ID Not In ( SELECT  "
                              "Classes.ClassName_ID FROM Classes WHERE (((Classes.SCHOOL_ID)= 37) AND "
                              "((Classes.SubClass_ID)= 11) AND ((Classes.Class_ID)<>12)))");
        QTest::newRow("all classes") << allClassesSql() << QStringLiteral("SELECT * FROM Classes");
        QTest::newRow("one class") << classByIdSql(7) << QStringLiteral("SELECT * FROM Classes WHERE Class_ID=7");
        QTest::newRow("update") << updateClassSql(11, 2, 3, 7)
                                << QStringLiteral(
                                       "UPDATE Classes SET Classes.SubClass_ID = 11, Classes.ClassName_ID = 2, "
                                       "Classes.ClassType_ID = 3 WHERE (( Classes.Class_ID = 7))");
        QTest::newRow("delete") << deleteClassSql(12)
                                << QStringLiteral("Delete Classes.* FROM Classes Where Classes.Class_ID =12");
        // The sign follows the equals sign directly; the id is written as it is, without a range
        // check.
        QTest::newRow("negative id") << deleteClassSql(-3)
                                     << QStringLiteral("Delete Classes.* FROM Classes Where Classes.Class_ID =-3");
    }

    void text()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }
};

QTEST_APPLESS_MAIN(TestClassQueries)
#include "tst_classqueries.moc"
