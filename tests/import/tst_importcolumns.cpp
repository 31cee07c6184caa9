/*
 * Checks three steps of the import that need neither a database nor a window: matching header
 * texts to fields, naming the required columns that a sheet lacks, and building the SQL texts. The
 * tests are tables of rows, and the missing-column test passes its headers through
 * fieldsOfHeaders() first, so it depends on the matching too. Messages and statements are compared
 * as whole texts, so a changed blank or a new order of names fails a row.
 */
#include "import/importcolumns.h"
#include "import/importqueries.h"

#include <QTest>

// Lets the enum be a column type in the test tables. It has to stand outside any namespace and
// before the first use of the type there.
Q_DECLARE_METATYPE(ImportField)

// The columns found by their headers, and the statements of the import.
class TestImportColumns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headers_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<ImportField>("field");
        // A known column without use for the import is Ignored, which differs from Unassigned, the
        // result for a header that is not recognized.
        QTest::newRow("our export: №") << "№" << ImportField::Ignored;
        QTest::newRow("our export: last name") << "Ազգանուն" << ImportField::LastName;
        QTest::newRow("our export: name") << "Անուն" << ImportField::Name;
        QTest::newRow("our export: patronymic") << "Հայրանուն" << ImportField::Patronymic;
        QTest::newRow("our export: sex") << "Սեռ" << ImportField::Sex;
        QTest::newRow("our export: birth date") << "Ծննդյան ամսաթիվ" << ImportField::BirthDate;
        // Outer blanks, the colon and the ending of the definite form do not keep a header from
        // matching.
        QTest::newRow("definite, colon, blanks") << "  Ազգանունը: " << ImportField::LastName;
        // Matching does not depend on case, for Armenian letters too.
        QTest::newRow("capitals") << "ԱՆՈՒՆ" << ImportField::Name;
        QTest::newRow("the editor's label") << "Սեռը" << ImportField::Sex;
        QTest::newRow("day") << "Օր" << ImportField::BirthDay;
        QTest::newRow("month") << "Ծննդյան ամիս" << ImportField::BirthMonth;
        QTest::newRow("year") << "Տարի" << ImportField::BirthYear;
        QTest::newRow("class") << "Դասարան" << ImportField::Class;
        QTest::newRow("English") << "Date of birth" << ImportField::BirthDate;
        QTest::newRow("unknown") << "Նշումներ" << ImportField::Unassigned;
        // An empty header gives Unassigned like an unknown one, not an error.
        QTest::newRow("empty") << "" << ImportField::Unassigned;
    }
    void headers()
    {
        QFETCH(QString, header);
        QFETCH(ImportField, field);
        QCOMPARE(fieldOfHeader(header), field);
    }

    void missing_data()
    {
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<bool>("classChosen");
        QTest::addColumn<QString>("missing");
        // The class stands last so that mid(0, 5) gives the same headers without it.
        const QStringList full {"Ազգանուն", "Անուն", "Հայրանուն", "Սեռ", "Ծննդյան ամսաթիվ", "Դասարան"};
        QTest::newRow("all") << full << false << "";
        // The chosen class makes up for the missing column, so the message is empty. An empty
        // message means that nothing is missing.
        QTest::newRow("no class, one chosen") << full.mid(0, 5) << true << "";
        QTest::newRow("no class, none chosen")
            << full.mid(0, 5) << false << "Աղյուսակում չեն գտնվել այս սյունակները՝ Դասարան:";
        // Day, month and year together count as the birth date.
        QTest::newRow("date in three columns")
            << QStringList {"Ազգանուն", "Անուն", "Հայրանուն", "Սեռ", "Օր", "Ամիս", "Տարի"} << true << "";
        // With the month absent, the message names the birth date as a whole and not the month.
        QTest::newRow("a date part missing") << QStringList {"Ազգանուն", "Անուն", "Հայրանուն", "Սեռ", "Օր", "Տարի"}
                                             << true << "Աղյուսակում չեն գտնվել այս սյունակները՝ Ծննդյան ամսաթիվ:";
        // The class is not in the list because one is chosen. The names follow the order of the
        // fields, separated by commas.
        QTest::newRow("nothing known") << QStringList {"a", "b"} << true
                                       << "Աղյուսակում չեն գտնվել այս սյունակները՝ Ազգանուն, Անուն, Հայրանուն, Սեռ, "
                                          "Ծննդյան ամսաթիվ:";
    }
    void missing()
    {
        QFETCH(QStringList, headers);
        QFETCH(bool, classChosen);
        QFETCH(QString, missing);
        QCOMPARE(missingColumns(fieldsOfHeaders(headers), classChosen), missing);
    }

    void statements_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        QTest::newRow("classes")
            << schoolClassesSql(37)
            << "SELECT Classes.Class_ID, Classes.SubClass_ID, NameOfClasses.ClassName FROM Classes "
               "INNER JOIN NameOfClasses ON Classes.ClassName_ID = NameOfClasses.ClassName_ID "
               "WHERE Classes.School_ID = 37 ORDER BY Classes.SubClass_ID, NameOfClasses.ClassName";
        QTest::newRow("students") << schoolStudentsSql(37)
                                  << "SELECT Students.LastName, Students.Name, Students.ThirdName, Students.Day, "
                                     "Students.Month, Students.Year, Classes.SubClass_ID, NameOfClasses.ClassName FROM "
                                     "(Students INNER JOIN Classes ON Students.Class_ID = Classes.Class_ID) INNER JOIN "
                                     "NameOfClasses ON Classes.ClassName_ID = NameOfClasses.ClassName_ID WHERE "
                                     "Students.School_ID = 37";
        QTest::newRow("the school of the file") << storedSchoolSql() << "SELECT ID FROM Sel";
        // Two students give two groups of nine placeholders, one for each of the nine columns, so
        // 18 values have to be bound in the order of the column list.
        QTest::newRow("two students") << insertStudentsSql(2)
                                      << "INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, "
                                         "Month, Year, Sex) VALUES (?, "
                                         "?, ?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    }
    void statements()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }
};

QTEST_MAIN(TestImportColumns)
#include "tst_importcolumns.moc"
