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
        QTest::newRow("a new student") << studentSql(-1) << "SELECT * FROM Students Where Student_ID=-1";
        QTest::newRow("delete") << deleteStudentSql(1234) << "Delete Students.* FROM Students Where Student_ID =1234";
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
