// The template school file as the program unpacks it: its tables, the order of their columns,
// and how rows that the program writes are keyed, typed and removed.

#include "res/templatedatabase.h"

#include <QtTest>

// Checks one unpacked template, opened once for the whole run, with a transaction around each
// test. Queries in a test share one ok flag: after a failure the later ones do nothing and give an
// empty list or 0. Such a result can equal the expected one, so ok has to be checked besides the
// values.
class TemplateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void fileIsSoundAndInRollbackJournalMode();
    void holdsTheElevenTables();
    void tablesHoldTheirColumns_data();
    void tablesHoldTheirColumns();
    void writtenTablesStartEmpty_data();
    void writtenTablesStartEmpty();
    void noColumnHoldsNull();
    void newRowsGetDistinctKeys();
    void textValuesTakeTheColumnType();
    void deletingAClassRemovesItsStudentsAndResults();

private:
    qlonglong insertClass(bool& ok);
    qlonglong insertStudent(qlonglong classId, bool& ok);
    // Index i ties the two arrays together: students[i] belongs to classes[i].
    struct TwoClasses
    {
        qlonglong classes[2];
        qlonglong students[2]; // one in each class
    };
    TwoClasses insertTwoClasses(bool& ok);

    TemplateDatabase m_template;
};

qlonglong TemplateTest::insertClass(bool& ok)
{
    // Two calls insert the same values, so the rows can differ only in the key the engine gives
    // them.
    m_template.rows(QStringLiteral("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) "
                                   "VALUES (10101, 10, 1, 6)"),
                    ok);
    // The engine keeps the last key per connection, so this must come before another insert. If
    // the insert failed, ok is already false and the result is 0, not an older key.
    return m_template.number(QStringLiteral("SELECT last_insert_rowid()"), ok);
}

qlonglong TemplateTest::insertStudent(qlonglong classId, bool& ok)
{
    // The values for day, month and year are quoted text on purpose. The class must exist, since
    // foreign keys are enforced on this connection.
    m_template.rows(
        QStringLiteral("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex) "
                       "VALUES (%1, 10101, 'Պետրոսյան', 'Անի', 'Արամի', '05', '03', '2010', 0)")
            .arg(classId),
        ok);
    return m_template.number(QStringLiteral("SELECT last_insert_rowid()"), ok);
}

TemplateTest::TwoClasses TemplateTest::insertTwoClasses(bool& ok)
{
    TwoClasses inserted {};
    for (int i = 0; i < 2; ++i) {
        // The class comes first, because its key goes into the student's row.
        inserted.classes[i] = insertClass(ok);
        inserted.students[i] = insertStudent(inserted.classes[i], ok);
    }
    return inserted;
}

void TemplateTest::initTestCase()
{
    const QString error = m_template.open();
    // When this fails, Qt Test runs none of the test functions.
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Every check leaves the unpacked template as it found it.
void TemplateTest::init()
{
    bool ok = true;
    m_template.rows(QStringLiteral("BEGIN"), ok);
    QVERIFY(ok);
}

void TemplateTest::cleanup()
{
    bool ok = true;
    // Runs after a failed test as well, with a flag of its own, so one failure does not leave its
    // rows to the next test.
    m_template.rows(QStringLiteral("ROLLBACK"), ok);
    QVERIFY(ok);
}

void TemplateTest::fileIsSoundAndInRollbackJournalMode()
{
    bool ok = true;
    QCOMPARE(m_template.rows(QStringLiteral("PRAGMA integrity_check"), ok),
             QList<QVariantList> {{QStringLiteral("ok")}});
    QCOMPARE(m_template.rows(QStringLiteral("PRAGMA foreign_key_check"), ok), QList<QVariantList> {});
    QVERIFY(ok);
    QVERIFY(usesRollbackJournal(m_template.path()));
}

void TemplateTest::holdsTheElevenTables()
{
    bool ok = true;
    // The filter leaves out the engine's own tables, such as sqlite_sequence. The list must match
    // exactly, so an added table fails as well as a lost one.
    QCOMPARE(m_template.rows(
                 QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                "ORDER BY name"),
                 ok),
             (QList<QVariantList> {{"Classes"},
                                   {"NameOfClasses"},
                                   {"Regions"},
                                   {"Schools"},
                                   {"Sel"},
                                   {"Semester"},
                                   {"States"},
                                   {"Students"},
                                   {"StudentsSubjects"},
                                   {"Subjects"},
                                   {"TypeOfClasses"}}));
    QVERIFY(ok);
}

void TemplateTest::tablesHoldTheirColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("byName");
    // Start and length of the columns that are reached by position, counted from 0. For Students 3
    // and 6 mean columns 3 to 8; a length of 0 means that the table has no such columns.
    QTest::addColumn<int>("firstPositional");
    QTest::addColumn<int>("positionalCount");
    QTest::addColumn<QStringList>("positional"); // empty where their names are free
    QTest::addColumn<QStringList>("forbidden");

    const QStringList none;
    QTest::newRow("States") << "States" << QStringList {"State_ID", "StateName"} << 0 << 0 << none << none;
    // The school list joins Regions and Schools and reads School_ID and SchoolName by bare name.
    QTest::newRow("Regions") << "Regions" << QStringList {"Region_ID", "STATE_ID", "RegionName"} << 0 << 0 << none
                             << QStringList {"School_ID", "SchoolName"};
    QTest::newRow("Schools") << "Schools" << QStringList {"School_ID", "Region_ID", "SchoolName"} << 4 << 4
                             << QStringList {"DirLastName", "DirFirstName", "Email", "SchoolPhone"} << none;
    QTest::newRow("NameOfClasses") << "NameOfClasses" << QStringList {"ClassName_ID", "ClassName"} << 0 << 0 << none
                                   << none;
    QTest::newRow("TypeOfClasses") << "TypeOfClasses" << QStringList {"ClassType_ID", "ClassTypeName"} << 0 << 0 << none
                                   << none;
    QTest::newRow("Subjects") << "Subjects" << QStringList {"Subject_ID", "SubjectName", "GradeF", "GradeL"} << 0 << 0
                              << none << none;
    QTest::newRow("Semester") << "Semester" << QStringList {"Name"} << 0 << 0 << none << none;
    QTest::newRow("Sel") << "Sel" << QStringList {"ID", "StateSel", "RegionSel", "SchoolSel"} << 0 << 0 << none << none;
    QTest::newRow("Classes") << "Classes"
                             << QStringList {"Class_ID", "School_ID", "SubClass_ID", "ClassName_ID", "ClassType_ID"}
                             << 0 << 0 << none << none;
    QTest::newRow("Students") << "Students" << QStringList {"Student_ID", "Class_ID", "School_ID", "Sex"} << 3 << 6
                              << QStringList {"LastName", "Name", "ThirdName", "Day", "Month", "Year"} << none;
    // The names of columns 3 to 8 are left open, but the two ids must lie outside them.
    QTest::newRow("StudentsSubjects") << "StudentsSubjects" << QStringList {"Student_ID", "Subject_ID"} << 3 << 6
                                      << none << none;
}

void TemplateTest::tablesHoldTheirColumns()
{
    QFETCH(QString, table);
    QFETCH(QStringList, byName);
    QFETCH(int, firstPositional);
    QFETCH(int, positionalCount);
    QFETCH(QStringList, positional);
    QFETCH(QStringList, forbidden);

    bool ok = true;
    const QStringList columns = m_template.columns(table, ok);
    QVERIFY(ok);
    // Ignores case, as SQLite does for column names; -1 when there is no such column.
    const auto positionOf = [&columns](const QString& name) {
        for (int i = 0; i < columns.size(); ++i) {
            if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0) {
                return i;
            }
        }
        return -1;
    };

    // mid() would silently give a shorter list, and where the names are free nothing else would
    // notice a missing column. StudentsSubjects needs at least 3 + 6 = 9.
    QVERIFY(columns.size() >= firstPositional + positionalCount);
    if (!positional.isEmpty()) {
        QCOMPARE(columns.mid(firstPositional, positionalCount), positional);
    }
    for (const QString& name : byName) {
        const int position = positionOf(name);
        QVERIFY2(position >= 0, qPrintable(name));
        // A column used by name must not slip in among those reached by position: Sex at position
        // 5 of Students would push the date columns out of place.
        QVERIFY2(position < firstPositional || position >= firstPositional + positionalCount, qPrintable(name));
    }
    // In a join SQLite rejects a bare column name that both tables hold, so one of these names
    // here would break the query.
    for (const QString& name : forbidden) {
        QVERIFY2(positionOf(name) < 0, qPrintable(name));
    }
}

void TemplateTest::writtenTablesStartEmpty_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("Classes") << "Classes";
    QTest::newRow("Students") << "Students";
    QTest::newRow("StudentsSubjects") << "StudentsSubjects";
}

void TemplateTest::writtenTablesStartEmpty()
{
    QFETCH(QString, table);
    bool ok = true;
    // A failed query also counts as 0 here, so the check of ok below is what makes the result
    // count.
    QCOMPARE(m_template.number(QStringLiteral("SELECT COUNT(*) FROM ") + table, ok), 0);
    QVERIFY(ok);
}

void TemplateTest::noColumnHoldsNull()
{
    bool ok = true;
    // The names are read from the file and not listed here, so a table added later is covered too.
    const QList<QVariantList> tables = m_template.rows(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'"), ok);
    QVERIFY(ok);
    // With no tables the loops would pass without checking a thing.
    QVERIFY(!tables.isEmpty());
    for (const QVariantList& tableRow : tables) {
        const QString table = tableRow.first().toString();
        for (const QString& column : m_template.columns(table, ok)) {
            // Table and column names go into the SQL without quotes, so they must be plain
            // identifiers. Tables without rows pass with 0, so this tells something only of the
            // tables that come filled.
            const qlonglong nulls
                = m_template.number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL").arg(table, column), ok);
            QVERIFY(ok);
            QVERIFY2(nulls == 0, qPrintable(table % QLatin1Char('.') % column));
        }
    }
}

void TemplateTest::newRowsGetDistinctKeys()
{
    bool ok = true;
    const TwoClasses inserted = insertTwoClasses(ok);
    QVERIFY(ok);
    // Also rules out 0, which the helpers return after a failure.
    QVERIFY(inserted.classes[0] > 0 && inserted.classes[1] > 0 && inserted.classes[0] != inserted.classes[1]);
    QVERIFY(inserted.students[0] > 0 && inserted.students[1] > 0 && inserted.students[0] != inserted.students[1]);
}

// The program writes every value as text, a student id with a leading blank; "05" must be stored
// as the number 5, and an id must still match its row.
void TemplateTest::textValuesTakeTheColumnType()
{
    bool ok = true;
    const qlonglong student = insertStudent(insertClass(ok), ok);
    // typeof shows how a value is stored, not how it looks: text '05' has to become the integer 5
    // through the type of its column.
    QCOMPARE(m_template.rows(QStringLiteral("SELECT typeof(Day), Day, typeof(Month), Month, typeof(Year), Year "
                                            "FROM Students WHERE Student_ID = %1")
                                 .arg(student),
                             ok),
             (QList<QVariantList> {{"integer", 5, "integer", 3, "integer", 2010}}));

    // Taken by position, because the names of the six result columns are free.
    const QStringList resultColumns = m_template.columns(QStringLiteral("StudentsSubjects"), ok).mid(3, 6);
    const QString results = resultColumns.join(QStringLiteral(", "));
    // The first arg fills %1 with the column names, the second %2 with the key, so student 1 is
    // written as ' 1'. The results '10' and '09' must come back as 10 and 9.
    m_template.rows(QStringLiteral("INSERT INTO StudentsSubjects (Student_ID, Subject_ID, %1) "
                                   "VALUES (' %2', '7', '01', '2', '10', '09', '5', '6')")
                        .arg(results)
                        .arg(student),
                    ok);
    // The row is found only if the id written with a blank equals the student's key in the join.
    QCOMPARE(m_template.rows(
                 QStringLiteral("SELECT StudentsSubjects.Subject_ID, %1 FROM Students INNER JOIN StudentsSubjects "
                                "ON Students.Student_ID = StudentsSubjects.Student_ID "
                                "WHERE StudentsSubjects.Student_ID= %2")
                     .arg(results)
                     .arg(student),
                 ok),
             (QList<QVariantList> {{7, 1, 2, 10, 9, 5, 6}}));
    // Counts the rows whose student id or first result is not stored as an integer; a value that
    // merely looks right would be caught here.
    QCOMPARE(
        m_template.number(QStringLiteral("SELECT COUNT(*) FROM StudentsSubjects WHERE typeof(Student_ID) <> 'integer' "
                                         "OR typeof(%1) <> 'integer'")
                              .arg(resultColumns.value(0)),
                          ok),
        0);
    QVERIFY(ok);
}

void TemplateTest::deletingAClassRemovesItsStudentsAndResults()
{
    bool ok = true;
    const TwoClasses inserted = insertTwoClasses(ok);
    // Each student gets one row of results, so the kept student should appear once in either
    // table.
    for (const qlonglong student : inserted.students) {
        m_template.rows(
            QStringLiteral("INSERT INTO StudentsSubjects (Student_ID, Subject_ID) VALUES (%1, 2)").arg(student), ok);
    }
    // Only the class is deleted by hand; its student and that student's results have to go through
    // the cascades.
    m_template.rows(QStringLiteral("DELETE FROM Classes WHERE Class_ID = %1").arg(inserted.classes[0]), ok);

    // One list serves for both tables. With students 1 and 2, deleting the first class must leave
    // just 2 in each.
    const QList<QVariantList> kept {{inserted.students[1]}};
    QCOMPARE(m_template.rows(QStringLiteral("SELECT Student_ID FROM Students"), ok), kept);
    QCOMPARE(m_template.rows(QStringLiteral("SELECT Student_ID FROM StudentsSubjects"), ok), kept);
    QVERIFY(ok);
}

// Needs no display, as the test touches only files and the database.
QTEST_GUILESS_MAIN(TemplateTest)
#include "tst_template.moc"
