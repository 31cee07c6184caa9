/*
 * Runs the SQL statements against a freshly built school database and compares what they read or
 * change with expected rows. For each table row, statement() opens the text through a Recordset,
 * reads the named columns, adds a new row if one is given, and then runs check queries straight on
 * the database file. builtText() opens no database: it compares the text returned by the query
 * functions with the wording expected of them. The two tables hold their SQL separately, so a
 * changed statement has to be changed in both.
 */
#include "classes/classqueries.h"
#include "db/conversion.h"
#include "db/recordset.h"
#include "main/schoolqueries.h"
#include "schooldatabase.h"
#include "students/studentqueries.h"

#include <QTest>

// Every statement the program sends, as it builds it, on a small school: the rows it reads,
// in their order, or what it changes.
class TestQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statement_data();
    void statement();
    void builtText_data();
    void builtText();
};

namespace {

// Gives plain decimal digits with no grouping, ready to be joined into SQL; -1 becomes "-1".
QString id(int value)
{
    return QString::asprintf("%d", value);
}

// A column by name, or by position when the text is a number.
QVariant fieldOf(const Recordset& recordset, const QString& column)
{
    // toInt reports through the flag whether the whole text was a number: "4" picks the overload
    // by position, "DirLastName" the one by name. The flag has to be asked rather than the value,
    // because a failed conversion gives 0, which is also a valid position.
    bool isPosition = false;
    const int position = column.toInt(&isPosition);
    return isPosition ? recordset.Field(position) : recordset.Field(column);
}

} // namespace

// Each row describes one statement and how to judge it. Without columns it is an action statement,
// which must leave the recordset closed. With values in inserted, a row is added after reading.
// The checks then show the effect on the stored data, and checkRows holds the results of all of
// them one after another.
void TestQueries::statement_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("columns"); // read from each row, joined by '|'
    QTest::addColumn<QStringList>("rows");
    // When true, both lists are sorted before they are compared, for statements that name no
    // order.
    QTest::addColumn<bool>("anyOrder");
    QTest::addColumn<QVariantMap>("inserted"); // set on a new row added to the result
    QTest::addColumn<QStringList>("checks"); // run on the database afterwards
    QTest::addColumn<QStringList>("checkRows");

    const QVariantMap noInsert;
    const QStringList noChecks;

    // State 202 is filtered out. The other three come back as 2, 3, 1, which is the order of their
    // names and not of their numbers.
    QTest::newRow("states") << QStringLiteral("SELECT * FROM States WHERE STATE_ID<>202 Order by StateName")
                            << QStringList {"State_ID", "StateName"}
                            << QStringList {"2|Արագածոտն", "3|Երևան", "1|Շիրակ"} << false << noInsert << noChecks
                            << QStringList();
    // Regions 10, 11 and 13 belong to state 3, while 12 belongs to state 1 and is left out. By
    // name they come as 13, 11, 10.
    QTest::newRow("regions of a state") << QStringLiteral("SELECT * FROM Regions WHERE STATE_ID=") + id(3)
            + QStringLiteral(" Order by RegionName")
                                        << QStringList {"Region_ID", "RegionName"}
                                        << QStringList {"13|Ավան", "11|Արաբկիր", "10|Կենտրոն"} << false << noInsert
                                        << noChecks << QStringList();
    // Both joined tables have a Region_ID, so the condition must name the table or the column
    // would be ambiguous. School 39 lies in region 11 and does not appear.
    QTest::newRow("schools of a region")
        << QStringLiteral("SELECT * FROM Regions INNER JOIN Schools ON Regions.Region_ID = Schools.Region_ID WHERE "
                          "Schools.Region_ID=")
            + id(10) + QStringLiteral(" Order by SchoolName")
        << QStringList {"School_ID", "SchoolName"} << QStringList {"38|Դպրոց 1", "37|Դպրոց 2"} << false << noInsert
        << noChecks << QStringList();
    // The two blanks after the equals sign are part of the statement; builtText expects them from
    // schoolDetailsSql as well.
    QTest::newRow("school details") << QStringLiteral("SELECT * FROM Schools Where School_ID=  ") + id(37)
                                    << QStringList {"DirLastName", "DirFirstName", "Email", "SchoolPhone"}
                                    << QStringList {"Պետրոսյան|Արմեն|school37@example.am|010-123456"} << false
                                    << noInsert << noChecks << QStringList();
    // Positions count from 0 and follow the column order of the table: 4 to 7 are the same four
    // fields that the row above reads by name. A column added before them in the schema would
    // shift these positions.
    QTest::newRow("school details by position")
        << QStringLiteral("SELECT * FROM Schools Where School_ID=") + id(37) << QStringList {"4", "5", "6", "7"}
        << QStringList {"Պետրոսյան|Արմեն|school37@example.am|010-123456"} << false << noInsert << noChecks
        << QStringList();
    QTest::newRow("stored choice") << QStringLiteral("SELECT * FROM Sel")
                                   << QStringList {"ID", "StateSel", "RegionSel", "SchoolSel"}
                                   << QStringList {"0|0|0|0"} << false << noInsert << noChecks << QStringList();
    // Class 13 has ClassName_ID 9, which NameOfClasses does not hold, so the inner join drops it
    // and four of the five classes remain. Classes 9 and 7 share number 10; type 1 sorts before
    // type 3, so 9 comes first.
    QTest::newRow("class list") << QStringLiteral(
        "SELECT Classes.*, NameOfClasses.ClassName, TypeOfClasses.ClassTypeName FROM (Classes INNER JOIN "
        "NameOfClasses ON Classes.ClassName_ID = NameOfClasses.ClassName_ID) INNER JOIN TypeOfClasses ON "
        "Classes.ClassType_ID = TypeOfClasses.ClassType_ID ORDER By Classes.SubClass_ID, "
        "Classes.ClassType_ID, Classes.ClassName_ID")
                                << QStringList {"SubClass_ID", "Class_ID", "ClassName", "ClassTypeName"}
                                << QStringList {"2|8|Ա|Ընդհանուր", "5|12|Գ|Ընդհանուր", "10|9|Ա|Ընդհանուր",
                                                "10|7|Բ|Հումանիտար"}
                                << false << noInsert << noChecks << QStringList();

    // The subquery collects the names already taken by classes of the same school, number and
    // type, and Not In keeps the rest.
    const auto unusedNames = [](int school, int number, int type) -> QString {
        return QStringLiteral("SELECT * FROM NameOfClasses WHERE NameOfClasses.ClassName_ID Not In (")
            + QStringLiteral(" SELECT  Classes.ClassName_ID FROM Classes WHERE (((Classes.SCHOOL_ID)= ") + id(school)
            + QStringLiteral(") AND ((Classes.SubClass_ID)= ") + id(number)
            + QStringLiteral(") AND ((Classes.ClassType_ID)=") + id(type) + QStringLiteral(")))");
    };
    // Class 7 is number 10 of type 3 and takes name 2. Class 9 is also number 10 but of type 1, so
    // its name 1 is still free here.
    QTest::newRow("names unused for number 10, type 3")
        << unusedNames(37, 10, 3) << QStringList {"ClassName_ID", "ClassName"} << QStringList {"1|Ա", "3|Գ"} << true
        << noInsert << noChecks << QStringList();
    // No class has number 11, so the subquery is empty, and Not In an empty list holds for all
    // three names.
    QTest::newRow("names unused for number 11, type 3")
        << unusedNames(37, 11, 3) << QStringList {"ClassName_ID", "ClassName"} << QStringList {"1|Ա", "2|Բ", "3|Գ"}
        << true << noInsert << noChecks << QStringList();

    // The values are given as text and must arrive in the table as numbers. The identifier of the
    // new row is not known beforehand, so the check looks for a class outside the five that were
    // there. Its number, name and type equal those of class 7, which is expected to be accepted.
    QTest::newRow("new class") << QStringLiteral("SELECT * FROM Classes") << QStringList {"Class_ID"}
                               << QStringList {"7", "8", "9", "12", "13"} << true
                               << QVariantMap {{"School_ID", "37"},
                                               {"SubClass_ID", "10"},
                                               {"ClassName_ID", "2"},
                                               {"ClassType_ID", "3"}}
                               << QStringList {"SELECT School_ID, SubClass_ID, ClassName_ID, ClassType_ID FROM "
                                               "Classes WHERE Class_ID NOT IN (7, 8, 9, 12, 13)"}
                               << QStringList {"37|10|2|3"};
    // The qualified assignments are Jet's form, which SQLite would refuse, so this passes only if
    // the text is translated before it runs. Class 9 is read back as well, to show that the
    // condition spared it.
    QTest::newRow("changed class")
        << QStringLiteral("UPDATE Classes SET Classes.SubClass_ID = ") + id(11)
            + QStringLiteral(", Classes.ClassName_ID = ") + id(2) + QStringLiteral(", Classes.ClassType_ID = ") + id(3)
            + QStringLiteral(" WHERE (( Classes.Class_ID = ") + id(7) + QStringLiteral("))")
        << QStringList() << QStringList() << false << noInsert
        << QStringList {"SELECT Class_ID, SubClass_ID, ClassName_ID, ClassType_ID FROM Classes WHERE Class_ID IN "
                        "(7, 9) ORDER BY Class_ID"}
        << QStringList {"7|11|2|3", "9|10|1|1"};
    // The statement names just the class, yet student 8, who belongs to class 12, must be gone
    // too. The expected list joins both checks: classes 7, 8, 9 and 13, then students 5, 6 and 7.
    QTest::newRow("removed class with its students")
        << QString::asprintf("Delete Classes.* FROM Classes Where Classes.Class_ID =%d", 12) << QStringList()
        << QStringList() << false << noInsert
        << QStringList {"SELECT Class_ID FROM Classes ORDER BY Class_ID",
                        "SELECT Student_ID FROM Students ORDER BY Student_ID"}
        << QStringList {"7", "8", "9", "13", "5", "6", "7"};

    // Students 6 and 7 share a last name, so the first name decides and 7 comes before 6. Student
    // 8 belongs to class 12 and is left out.
    QTest::newRow("students of a class") << QStringLiteral("SELECT Students.* FROM Students Where Class_ID = ") + id(7)
            + QStringLiteral(" ORDER By Students.LastName, Students.Name, Students.ThirdName")
                                         << QStringList {"Student_ID", "LastName", "Name", "ThirdName",
                                                         "Day",        "Month",    "Year"}
                                         << QStringList {"7|Աբրահամյան|Անի|Սուրենի|1|1|2004",
                                                         "6|Աբրահամյան|Լիլիթ|Սուրենի|12|11|2004",
                                                         "5|Պետրոսյան|Արամ|Կարենի|5|3|2003"}
                                         << false << noInsert << noChecks << QStringList();
    // The three names are read by position and the rest by name. Sex was inserted as 1 but reads
    // "True", because the column yields a boolean and not a number.
    QTest::newRow("student") << QStringLiteral("SELECT * FROM Students Where Student_ID=") + id(5)
                             << QStringList {"3", "4", "5", "Day", "Month", "Year", "Sex"}
                             << QStringList {"Պետրոսյան|Արամ|Կարենի|5|3|2003|True"} << false << noInsert << noChecks
                             << QStringList();
    // No student has the number -1. The result is still open, with no rows, unlike the closed
    // recordset an action statement leaves.
    QTest::newRow("no student yet") << QStringLiteral("SELECT * FROM Students Where Student_ID=") + id(-1)
                                    << QStringList {"Student_ID"} << QStringList() << false << noInsert << noChecks
                                    << QStringList();
    // The results stored for student 5 must go with the student. The expected list holds students
    // 6, 7 and 8, then the one result row left, which belongs to student 8.
    QTest::newRow("removed student with results")
        << QString::asprintf("Delete Students.* FROM Students Where Student_ID =%d", 5) << QStringList()
        << QStringList() << false << noInsert
        << QStringList {"SELECT Student_ID FROM Students ORDER BY Student_ID",
                        "SELECT Student_ID FROM StudentsSubjects ORDER BY Student_ID"}
        << QStringList {"6", "7", "8", "8"};

    // Both bounds are inclusive: subject 2 runs from 7 to 12 and subject 3 from 5 to 9, so both
    // match. Subject 1 ends at 4 and subject 4 starts at 8.
    QTest::newRow("subjects of grade 7") << QStringLiteral("SELECT * FROM Subjects WHERE (((Subjects.GradeF)<=") + id(7)
            + QStringLiteral(") AND ((Subjects.GradeL)>=") + id(7) + QStringLiteral(")) ")
                                         << QStringList {"Subject_ID", "SubjectName"}
                                         << QStringList {"2|Հանրահաշիվ", "3|Ֆիզիկա"} << true << noInsert << noChecks
                                         << QStringList();
    // The statement has no ORDER BY, but anyOrder is false, so the semesters must also come back
    // in the order they were inserted.
    QTest::newRow("semesters") << QStringLiteral("SELECT * FROM Semester") << QStringList {"Name"}
                               << QStringList {"1-ին կիսամյակ", "2-րդ կիսամյակ", "3-րդ կիսամյակ",
                                               "4-րդ կիսամյակ", "5-րդ կիսամյակ", "6-րդ կիսամյակ"}
                               << false << noInsert << noChecks << QStringList();

    // The join reads nothing from Students; it merely requires that the student exists. The
    // doubled blank before ON and the blank before the student number belong to the text.
    const auto results = [](int student, int subject) -> QString {
        return QStringLiteral("SELECT StudentsSubjects.* FROM Students INNER JOIN StudentsSubjects ")
            + QStringLiteral(" ON Students.Student_ID = StudentsSubjects.Student_ID WHERE StudentsSubjects.Student_ID=")
            + QString::asprintf(" %d", student) + QStringLiteral(" AND StudentsSubjects.Subject_ID=") + id(subject);
    };
    // Positions 3 to 8 are Result1 to Result6 of student 5 in subject 3.
    QTest::newRow("stored results") << results(5, 3) << QStringList {"Student_ID", "3", "4", "5", "6", "7", "8"}
                                    << QStringList {"5|8|9|7|10|9|8"} << false << noInsert << noChecks << QStringList();
    // Student 5 has results for subject 3 alone, so subject 2 gives an open result without rows.
    QTest::newRow("no results yet") << results(5, 2) << QStringList {"3"} << QStringList() << false << noInsert
                                    << noChecks << QStringList();
}

void TestQueries::statement()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, rows);
    QFETCH(bool, anyOrder);
    QFETCH(QVariantMap, inserted);
    QFETCH(QStringList, checks);
    QFETCH(QStringList, checkRows);

    // Each table row gets a database of its own, so a deletion in one cannot change what the next
    // one reads.
    SchoolDatabase db;
    QVERIFY(db.create());
    Recordset recordset;
    recordset.Open(sql, db.connection());

    // An empty column list marks an action statement, which returns no rows to stay open for.
    if (columns.isEmpty()) {
        QVERIFY(!recordset.IsOpen());
    } else {
        QStringList read;
        // MoveFirst throws on an empty result, so the count is asked first.
        if (recordset.RecordCount() > 0) {
            for (recordset.MoveFirst(); !recordset.IsEOF(); recordset.MoveNext()) {
                QStringList values;
                for (const QString& column : columns)
                    values.append(VariantToText(fieldOf(recordset, column)));
                read.append(values.join(u'|'));
            }
        }
        QCOMPARE(recordset.RecordCount(), rows.size());
        // The rows are sorted as joined text, so "12" would come before "7". This does no harm, as
        // both sides are sorted alike.
        if (anyOrder) {
            read.sort();
            rows.sort();
        }
        QCOMPARE(read, rows);
    }
    // The result is still open and the loop above has left its cursor past the last row; AddNew
    // must work from there. Update has to come before Close, and both before the checks read the
    // file.
    if (!inserted.isEmpty()) {
        recordset.AddNew();
        // QVariantMap iterates in key order, so ClassName_ID is set before School_ID whatever
        // order the table row lists them in.
        for (auto value = inserted.cbegin(); value != inserted.cend(); ++value)
            recordset.SetField(value.key(), value.value());
        recordset.Update();
        recordset.Close();
    }
    // The results of several checks are joined in the order of the checks, without a mark between
    // them.
    QStringList found;
    for (const QString& check : checks)
        found += db.rows(check);
    QCOMPARE(found, checkRows);
}

// Each text as the windows build it, letter for letter, blanks included.
void TestQueries::builtText_data()
{
    // The query functions are called here, while the table is being filled; builtText just
    // compares the two texts.
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");

    QTest::newRow("states") << statesSql()
                            << QStringLiteral("SELECT * FROM States WHERE STATE_ID<>202 Order by StateName");
    QTest::newRow("regions of a state") << regionsOfStateSql(3)
                                        << QStringLiteral("SELECT * FROM Regions WHERE STATE_ID=3 Order by RegionName");
    QTest::newRow("schools of a region")
        << schoolsOfRegionSql(10)
        << QStringLiteral("SELECT * FROM Regions INNER JOIN Schools ON Regions.Region_ID = Schools.Region_ID WHERE "
                          "Schools.Region_ID=10 Order by SchoolName");
    QTest::newRow("stored choice") << storedChoiceSql() << QStringLiteral("SELECT * FROM Sel");
    QTest::newRow("school details") << schoolDetailsSql(37)
                                    << QStringLiteral("SELECT * FROM Schools Where School_ID=  37");
    // Differs from the school details statement only in the blanks after the equals sign, so one
    // number gives two different texts.
    QTest::newRow("school row to store") << schoolRowSql(37)
                                         << QStringLiteral("SELECT * FROM Schools Where School_ID=37");
    QTest::newRow("class list") << classListSql()
                                << QStringLiteral(
                                       "SELECT Classes.*, NameOfClasses.ClassName, TypeOfClasses.ClassTypeName FROM "
                                       "(Classes INNER JOIN NameOfClasses ON Classes.ClassName_ID = "
                                       "NameOfClasses.ClassName_ID) INNER JOIN TypeOfClasses ON Classes.ClassType_ID "
                                       "= TypeOfClasses.ClassType_ID ORDER By Classes.SubClass_ID, "
                                       "Classes.ClassType_ID, Classes.ClassName_ID");
    QTest::newRow("students of a class")
        << studentsOfClassSql(7)
        << QStringLiteral("SELECT Students.* FROM Students Where Class_ID = 7 ORDER By Students.LastName, "
                          "Students.Name, Students.ThirdName");
    // -1 has no special treatment: it goes into the text like any other number.
    QTest::newRow("students of no class")
        << studentsOfClassSql(-1)
        << QStringLiteral("SELECT Students.* FROM Students Where Class_ID = -1 ORDER By Students.LastName, "
                          "Students.Name, Students.ThirdName");
}

void TestQueries::builtText()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);
    // An exact comparison, so even "Order by" against "ORDER By" would fail.
    QCOMPARE(built, expected);
}

QTEST_GUILESS_MAIN(TestQueries)
#include "tst_queries.moc"
