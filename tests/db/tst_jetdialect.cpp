/*
 * Checks the rewriting of Jet SQL into a form SQLite accepts, purely as text and without a
 * database. A Delete loses its "Table.*" and the assignments of an Update lose their table
 * qualifier; other statements come back unchanged. One table of before and after pairs drives the
 * single test, and the comparison is exact, so blanks and letter case count.
 */
#include "db/jetdialect.h"

#include <QTest>

class TestJetDialect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void translate_data();
    void translate();
};

void TestJetDialect::translate_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("translated");

    // SQLite's DELETE takes no column list. The qualifier in the WHERE clause stays, since SQLite
    // accepts it there.
    QTest::newRow("delete class") << "Delete Classes.* FROM Classes Where Classes.Class_ID =12"
                                  << "Delete FROM Classes Where Classes.Class_ID =12";
    QTest::newRow("delete student") << "Delete Students.* FROM Students Where Student_ID =5"
                                    << "Delete FROM Students Where Student_ID =5";
    QTest::newRow("delete, other letter case") << "DELETE classes.* from CLASSES WHERE Class_ID=1"
                                               << "DELETE from CLASSES WHERE Class_ID=1";
    QTest::newRow("delete, bracketed names") << "delete [Classes].* FROM [Classes]"
                                             << "delete FROM [Classes]";
    // Blanks before the verb are kept, while the two after "Sel.*" shrink so that one blank is
    // left before FROM.
    QTest::newRow("delete, leading blanks") << "  Delete Sel.*  FROM Sel"
                                            << "  Delete FROM Sel";
    // The name before ".*" must match the table after FROM; Students against Classes does not, so
    // the text is left alone.
    QTest::newRow("delete of another table kept") << "DELETE Students.* FROM Classes"
                                                  << "DELETE Students.* FROM Classes";
    QTest::newRow("plain delete kept") << "DELETE FROM Classes WHERE Class_ID = 3"
                                       << "DELETE FROM Classes WHERE Class_ID = 3";
    // SQLite refuses a qualified column on the left of an assignment, so all three targets lose
    // "Classes." while the condition keeps it.
    QTest::newRow("update class")
        << "UPDATE Classes SET Classes.SubClass_ID = 11, Classes.ClassName_ID = 2, Classes.ClassType_ID = 3 WHERE (( "
           "Classes.Class_ID = 7))"
        << "UPDATE Classes SET SubClass_ID = 11, ClassName_ID = 2, ClassType_ID = 3 WHERE (( Classes.Class_ID = 7))";
    QTest::newRow("update, lower case, no blanks")
        << "update Classes set Classes.SubClass_ID=1 where Classes.Class_ID=2"
        << "update Classes set SubClass_ID=1 where Classes.Class_ID=2";
    QTest::newRow("update, leading line break and tab") << "\n\tUpdate Sel SET Sel.ID = 37"
                                                        << "\n\tUpdate Sel SET ID = 37";
    // The verb must be a whole word: UPDATES begins with UPDATE but is not one.
    QTest::newRow("a word that begins like update kept") << "UPDATES Sel SET Sel.ID = 37"
                                                         << "UPDATES Sel SET Sel.ID = 37";
    QTest::newRow("update without qualifiers kept") << "UPDATE Sel SET ID = 37, StateSel = 2"
                                                    << "UPDATE Sel SET ID = 37, StateSel = 2";
    // Inside the quotes, ", Schools.Email =" looks like a second assignment. Changing it would
    // alter the stored text.
    QTest::newRow("update, comma and qualifier inside a literal")
        << "UPDATE Schools SET Schools.Email = 'a, Schools.Email = b' WHERE Schools.School_ID = 1"
        << "UPDATE Schools SET Email = 'a, Schools.Email = b' WHERE Schools.School_ID = 1";
    // The first WHERE belongs to the subquery and does not end the SET list. A scan that stopped
    // there would leave Classes.ClassType_ID qualified. The column inside the parentheses keeps
    // its qualifier too.
    QTest::newRow("update, subquery with its own WHERE")
        << "UPDATE Classes SET Classes.SubClass_ID = (SELECT Classes.SubClass_ID FROM Classes WHERE Class_ID = 8), "
           "Classes.ClassType_ID = 2 WHERE Classes.Class_ID = 7"
        << "UPDATE Classes SET SubClass_ID = (SELECT Classes.SubClass_ID FROM Classes WHERE Class_ID = 8), "
           "ClassType_ID = 2 WHERE Classes.Class_ID = 7";
    QTest::newRow("select kept")
        << "SELECT Classes.*, NameOfClasses.ClassName, TypeOfClasses.ClassTypeName FROM (Classes INNER JOIN "
           "NameOfClasses ON Classes.ClassName_ID = NameOfClasses.ClassName_ID) INNER JOIN TypeOfClasses ON "
           "Classes.ClassType_ID = TypeOfClasses.ClassType_ID ORDER By Classes.SubClass_ID, Classes.ClassType_ID, "
           "Classes.ClassName_ID"
        << "SELECT Classes.*, NameOfClasses.ClassName, TypeOfClasses.ClassTypeName FROM (Classes INNER JOIN "
           "NameOfClasses ON Classes.ClassName_ID = NameOfClasses.ClassName_ID) INNER JOIN TypeOfClasses ON "
           "Classes.ClassType_ID = TypeOfClasses.ClassType_ID ORDER By Classes.SubClass_ID, Classes.ClassType_ID, "
           "Classes.ClassName_ID";
    // A deletion counts at the start of the statement, not inside a literal further on.
    QTest::newRow("select naming a deletion kept") << "SELECT 'Delete Classes.* FROM Classes' AS t"
                                                   << "SELECT 'Delete Classes.* FROM Classes' AS t";
}

void TestJetDialect::translate()
{
    QFETCH(QString, sql);
    QFETCH(QString, translated);
    QCOMPARE(translateJetDialect(sql), translated);
}

QTEST_GUILESS_MAIN(TestJetDialect)
#include "tst_jetdialect.moc"
