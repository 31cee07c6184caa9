/*
 * Drives a Recordset against a fresh SchoolDatabase and checks what reaches the tables. A typical
 * test opens a query, sets fields by name or position, and writes them with Update or by moving to
 * another row. It then reads the tables back through m_db->rows, which does not go through
 * m_recordset and gives one string per row, its columns joined by "|". The tests share only m_db
 * and m_recordset, which init builds anew, so ids and counts of the initial data can stand in the
 * expectations as constants.
 */
#include "db/conversion.h"
#include "db/databaseerror.h"
#include "db/recordset.h"
#include "schooldatabase.h"

#include <QTest>

// Writing through the recordset: inserts, changes, the conversion of written values.
class TestRecordsetWrite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void insertsGetTheirOwnIds();
    // Qt Test calls the function with the _data suffix first to fill a table, then runs the plain
    // one once per table row, with init and cleanup around each run. The two names must therefore
    // keep matching.
    void writesByPosition_data();
    void writesByPosition();
    void writtenTextTakesTheColumnsType_data();
    void writtenTextTakesTheColumnsType();
    void textThatIsNoNumberIsRefused_data();
    void textThatIsNoNumberIsRefused();
    void valuesAreBoundNotSpliced();
    void changesAreWrittenBeforeMovingOn();
    void rowWithoutKeyChangesOnlyOneRow();
    void changedRowFoundByKeyOnly();
    void rowChangedMeanwhileIsNotSilentlyLost();
    void joinWritesOnlyOneTable();
    void cascadingDeletes();

private:
    // Held as optionals so that init can build both anew and cleanup can choose when each one
    // goes. The database is declared first, so the recordset is also the first to be destroyed
    // with the object.
    std::optional<SchoolDatabase> m_db;
    std::optional<Recordset> m_recordset;

    // Both optionals must be filled here, which init has done by the time a test runs. Calling it
    // again reuses the same Recordset for another statement.
    void open(const QString& sql) { m_recordset->Open(sql, m_db->connection()); }
};

void TestRecordsetWrite::init()
{
    m_db.emplace();
    // On failure QVERIFY returns from init with m_recordset still empty. Qt Test then skips the
    // test function, so the empty optional is not dereferenced by open.
    QVERIFY(m_db->create());
    m_recordset.emplace();
}

void TestRecordsetWrite::cleanup()
{
    // The recordset goes first, while the database it may still have open exists. Several tests
    // end without Close and rely on this.
    m_recordset.reset();
    m_db.reset();
}

void TestRecordsetWrite::insertsGetTheirOwnIds()
{
    QList<qlonglong> ids;
    // Two rounds, each with its own Open and Close, so that the second id is given out after the
    // first row is already in the table.
    for (const QString& classNumber : {QStringLiteral("10"), QStringLiteral("4")}) {
        open(QStringLiteral("SELECT * FROM Classes"));
        m_recordset->AddNew();
        m_recordset->SetField(QStringLiteral("School_ID"), QStringLiteral("37"));
        m_recordset->SetField(QStringLiteral("SubClass_ID"), classNumber);
        m_recordset->SetField(QStringLiteral("ClassName_ID"), QStringLiteral("2"));
        m_recordset->SetField(QStringLiteral("ClassType_ID"), QStringLiteral("3"));
        m_recordset->Update();
        // Class_ID was never set, so its value can only come from the insert. Update has to leave
        // the new row current and its generated key readable.
        const QVariant id = m_recordset->Field(QStringLiteral("Class_ID"));
        QCOMPARE(id.typeId(), QMetaType::LongLong);
        QCOMPARE(m_recordset->Field(QStringLiteral("SubClass_ID")), QVariant(classNumber.toLongLong()));
        // The table starts with five classes. In the first round ids is still empty, giving 6 + 0
        // = 6; in the second it holds one id, giving 6 + 1 = 7.
        QCOMPARE(m_recordset->RecordCount(), 6 + ids.size());
        ids.append(id.toLongLong());
        m_recordset->Close();
    }
    QVERIFY(ids[0] != ids[1]);
    // The filter relies on no initial class having an id above 13, so only the two added rows come
    // back. They are listed in id order, so the second insert must also get the higher id.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT Class_ID, School_ID, SubClass_ID, ClassName_ID, ClassType_ID FROM "
                                       "Classes WHERE Class_ID > 13 ORDER BY Class_ID")),
             QStringList({QStringLiteral("%1|37|10|2|3").arg(ids[0]), QStringLiteral("%1|37|4|2|3").arg(ids[1])}));
}

void TestRecordsetWrite::writesByPosition_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("addNew");
    QTest::addColumn<QVariantMap>("byName");
    QTest::addColumn<int>("firstPosition");
    QTest::addColumn<QStringList>("byPosition");
    QTest::addColumn<QStringList>("readBack");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QStringList>("expected");

    // Position 4 is DirLastName, so positions count from 0 in the order of SELECT *. The check
    // also reads the id, region and school name, to show that columns not written keep their
    // values.
    QTest::newRow("school details")
        << "SELECT * FROM Schools Where School_ID=38" << false << QVariantMap() << 4
        << QStringList {"Սարգսյան", "Անահիտ", "school38@example.am", "+374 10 55 55 55"}
        << QStringList {"Սարգսյան", "Անահիտ", "school38@example.am", "+374 10 55 55 55"}
        << "SELECT School_ID, Region_ID, SchoolName, DirLastName, DirFirstName, Email, SchoolPhone FROM Schools "
           "WHERE School_ID = 38"
        << QStringList {"38|10|Դպրոց 1|Սարգսյան|Անահիտ|school38@example.am|+374 10 55 55 55"};

    // No student has the id -1, so this opens an empty result that still has the columns AddNew
    // needs.
    const QString newStudent = QStringLiteral("SELECT * FROM Students Where Student_ID=-1");
    // Leaving out students 6, 7 and 8 keeps student 5 and whatever was added, without having to
    // know the new id.
    const QString studentCheck = QStringLiteral(
        "SELECT Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex FROM Students WHERE Student_ID "
        "NOT IN (6, 7, 8)");
    // Positions 3 to 8 run from LastName to Year. The texts "05" and "09" go into number columns
    // and come back as 5 and 9, while Sex, set by name, is stored as 0. The untouched row of
    // student 5 must still be there beside the new one.
    QTest::newRow("new student") << newStudent << true
                                 << QVariantMap {{"Class_ID", "7"}, {"School_ID", "37"}, {"Sex", false}} << 3
                                 << QStringList {"Մելքոնյան", "Նարե", "Արթուրի", "05", "09", "2005"}
                                 << QStringList {"Մելքոնյան", "Նարե", "Արթուրի", "5", "9", "2005"} << studentCheck
                                 << QStringList {"7|37|Պետրոսյան|Արամ|Կարենի|5|3|2003|1",
                                                 "7|37|Մելքոնյան|Նարե|Արթուրի|5|9|2005|0"};
    QTest::newRow("changed student") << "SELECT * FROM Students Where Student_ID=5" << false
                                     << QVariantMap {{"Sex", false}} << 3
                                     << QStringList {"Պետրոսյանց", "Արամայիս", "Կարենի", "31", "12", "2002"}
                                     << QStringList {"Պետրոսյանց", "Արամայիս", "Կարենի", "31", "12", "2002"}
                                     << studentCheck << QStringList {"7|37|Պետրոսյանց|Արամայիս|Կարենի|31|12|2002|0"};

    // Two tables are joined but the columns of only one are selected, so a row can be added or
    // changed through the join. The first arg fills %1 with the student, the second fills %2 with
    // the subject.
    const QString resultsJoin = QStringLiteral(
        "SELECT StudentsSubjects.* FROM Students INNER JOIN StudentsSubjects  ON Students.Student_ID = "
        "StudentsSubjects.Student_ID WHERE StudentsSubjects.Student_ID= %1 AND StudentsSubjects.Subject_ID=%2");
    const QString resultsCheck = QStringLiteral("SELECT Student_ID, Subject_ID, Result1, Result2, Result3, Result4, "
                                                "Result5, Result6 FROM StudentsSubjects WHERE Student_ID IN (5, 6)");
    // Student 6 has no row for subject 3 yet, so the join is empty before AddNew. The id is passed
    // as " 6" with a leading blank and must still be stored as the number 6.
    QTest::newRow("new results") << resultsJoin.arg(6).arg(3) << true
                                 << QVariantMap {{"Student_ID", " 6"}, {"Subject_ID", "3"}} << 3
                                 << QStringList {"0", "0", "0", "0", "0", "0"}
                                 << QStringList {"0", "0", "0", "0", "0", "0"} << resultsCheck
                                 << QStringList {"5|3|8|9|7|10|9|8", "6|3|0|0|0|0|0|0"};
    // The two key columns are set to the values they already have, again with a leading blank in "
    // 5". This must change the existing row and not add a second one; "07" is read back as 7.
    QTest::newRow("changed results") << resultsJoin.arg(5).arg(3) << false
                                     << QVariantMap {{"Student_ID", " 5"}, {"Subject_ID", "3"}} << 3
                                     << QStringList {"10", "9", "8", "07", "6", "5"}
                                     << QStringList {"10", "9", "8", "7", "6", "5"} << resultsCheck
                                     << QStringList {"5|3|10|9|8|7|6|5"};
}

void TestRecordsetWrite::writesByPosition()
{
    QFETCH(QString, sql);
    QFETCH(bool, addNew);
    QFETCH(QVariantMap, byName);
    QFETCH(int, firstPosition);
    QFETCH(QStringList, byPosition);
    QFETCH(QStringList, readBack);
    QFETCH(QString, check);
    QFETCH(QStringList, expected);

    open(sql);
    // A mismatch here means the query found the wrong rows, so the test stops before it writes
    // anything.
    QCOMPARE(m_recordset->RecordCount(), addNew ? 0 : 1);
    if (addNew)
        m_recordset->AddNew();
    else
        m_recordset->MoveFirst();
    // Fields set by name and by position go into the same pending row, and the single Update below
    // writes them together.
    for (auto value = byName.cbegin(); value != byName.cend(); ++value)
        m_recordset->SetField(value.key(), value.value());
    for (int offset = 0; offset < byPosition.size(); ++offset)
        m_recordset->SetField(firstPosition + offset, byPosition[offset]);
    m_recordset->Update();
    QStringList read;
    // Read after Update but before Close, so this shows the recordset's own view of the row. The
    // check query afterwards shows what was stored, and the two can differ if conversion goes
    // wrong on one side only.
    for (int offset = 0; offset < byPosition.size(); ++offset)
        read.append(VariantToText(m_recordset->Field(firstPosition + offset)));
    QCOMPARE(read, readBack);
    // No table row sets column 0 by position, as these start at 3 or 4. It must have a value after
    // Update all the same, also in a row that was just added.
    QVERIFY(!m_recordset->Field(0).isNull());
    m_recordset->Close();
    QCOMPARE(m_db->rows(check), expected);
}

void TestRecordsetWrite::writtenTextTakesTheColumnsType_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("read");
    QTest::addColumn<QString>("stored");

    // Each expected "stored" text is the type and the value joined by "|". So "05" written to Day
    // must be held as an integer 5, not as a text that merely looks like one.
    QTest::newRow("leading zero") << "Day" << QVariant(QStringLiteral("05")) << QVariant(qlonglong(5)) << "integer|5";
    QTest::newRow("leading blank") << "Day" << QVariant(QStringLiteral(" 5")) << QVariant(qlonglong(5)) << "integer|5";
    QTest::newRow("trailing blank") << "Month" << QVariant(QStringLiteral("7 ")) << QVariant(qlonglong(7))
                                    << "integer|7";
    QTest::newRow("negative") << "Year" << QVariant(QStringLiteral("-3")) << QVariant(qlonglong(-3)) << "integer|-3";
    // A decimal text is accepted for an integer column when its value is whole: "2004.0" becomes
    // 2004.
    QTest::newRow("whole real text") << "Year" << QVariant(QStringLiteral("2004.0")) << QVariant(qlonglong(2004))
                                     << "integer|2004";
    QTest::newRow("number") << "Year" << QVariant(2001) << QVariant(qlonglong(2001)) << "integer|2001";
    // A boolean column reads back as a bool although the table holds the integer 1 or 0.
    QTest::newRow("boolean true") << "Sex" << QVariant(true) << QVariant(true) << "integer|1";
    QTest::newRow("boolean false") << "Sex" << QVariant(false) << QVariant(false) << "integer|0";
    QTest::newRow("boolean text") << "Sex" << QVariant(QStringLiteral("False")) << QVariant(false) << "integer|0";
    // The column decides the conversion, not the look of the value: the same "05" that becomes 5
    // in Day keeps its zero in LastName.
    QTest::newRow("text of digits stays text")
        << "LastName" << QVariant(QStringLiteral("05")) << QVariant(QStringLiteral("05")) << "text|05";
    QTest::newRow("number into text") << "Name" << QVariant(12) << QVariant(QStringLiteral("12")) << "text|12";
}

void TestRecordsetWrite::writtenTextTakesTheColumnsType()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QVariant, read);
    QFETCH(QString, stored);

    open(QStringLiteral("SELECT * FROM Students Where Student_ID=5"));
    m_recordset->SetField(column, value);
    // The value is converted already by SetField, so the pending field reads as it will after
    // Update.
    QCOMPARE(m_recordset->Field(column), read);
    m_recordset->Update();
    // The type is compared separately because QVariant can treat numbers of different types as
    // equal, an int 5 and a qlonglong 5 for instance.
    QCOMPARE(m_recordset->Field(column).typeId(), read.typeId());
    QCOMPARE(m_recordset->Field(column), read);
    m_recordset->Close();
    QCOMPARE(m_db->rows(QStringLiteral("SELECT typeof(%1), %1 FROM Students WHERE Student_ID = 5").arg(column)),
             QStringList {stored});
}

void TestRecordsetWrite::textThatIsNoNumberIsRefused_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");

    QTest::newRow("letters") << "Day"
                             << "abc";
    // A number at the start is not enough; the whole text has to be one, so "12abc" must not be
    // stored as 12.
    QTest::newRow("digits then letters") << "Year"
                                         << "12abc";
    QTest::newRow("empty") << "Month"
                           << "";
    // Twenty digits, above the largest 64-bit signed value 9223372036854775807. It has to be
    // refused rather than wrapped or cut.
    QTest::newRow("too large") << "Year"
                               << "99999999999999999999";
    QTest::newRow("word into a boolean") << "Sex"
                                         << "արական";
}

void TestRecordsetWrite::textThatIsNoNumberIsRefused()
{
    QFETCH(QString, column);
    QFETCH(QString, value);

    open(QStringLiteral("SELECT * FROM Students Where Student_ID=5"));
    const QStringList before = m_db->rows(QStringLiteral("SELECT * FROM Students WHERE Student_ID = 5"));
    try {
        m_recordset->SetField(column, value);
        // Reached only if SetField did not throw. An exception other than DatabaseError is not
        // caught here either and fails the test.
        QFAIL("the text was accepted");
    } catch (const DatabaseError& error) {
        QVERIFY2(error.description().contains(QStringLiteral("type mismatch"), Qt::CaseInsensitive),
                 qPrintable(error.description()));
    }
    // The refused value must not stay pending: Update has to go through without an error and leave
    // the row as it was read into "before".
    m_recordset->Update();
    m_recordset->Close();
    QCOMPARE(m_db->rows(QStringLiteral("SELECT * FROM Students WHERE Student_ID = 5")), before);
}

void TestRecordsetWrite::valuesAreBoundNotSpliced()
{
    // The quote and bracket would end a text literal if the value were pasted into the statement,
    // and the rest would run as SQL. Bound as a parameter, it is plain text and comes back
    // character for character.
    const QString typed = QStringLiteral("Ա'); DROP TABLE Classes; --\"");
    open(QStringLiteral("SELECT * FROM Schools Where School_ID=37"));
    m_recordset->SetField(4, typed);
    m_recordset->Update();
    m_recordset->Close();
    QCOMPARE(m_db->rows(QStringLiteral("SELECT DirLastName FROM Schools WHERE School_ID = 37")), QStringList {typed});
    // All five classes are still there, so the DROP TABLE inside the text was not run.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT COUNT(*) FROM Classes")), QStringList {"5"});
}

void TestRecordsetWrite::changesAreWrittenBeforeMovingOn()
{
    open(QStringLiteral("SELECT * FROM Students WHERE Class_ID = 7 ORDER BY Student_ID"));
    m_recordset->SetField(QStringLiteral("Day"), QStringLiteral("6"));
    // There is no Update before this move; leaving the row is what writes Day = 6.
    m_recordset->MoveNext();
    m_recordset->SetField(QStringLiteral("Day"), QStringLiteral("13"));
    // AddNew also leaves a changed row, so Day = 13 of the second student is written here.
    m_recordset->AddNew();
    m_recordset->SetField(QStringLiteral("Class_ID"), QStringLiteral("7"));
    m_recordset->SetField(QStringLiteral("School_ID"), QStringLiteral("37"));
    // Fills LastName to Year, positions 3 to 8, with "1", so the new student's Day is 1.
    for (int position = 3; position <= 8; ++position)
        m_recordset->SetField(position, QStringLiteral("1"));
    // Moving away writes the added row as well. Back on the first row, Day must read 6, the value
    // written by the earlier move.
    m_recordset->MoveFirst();
    QCOMPARE(m_recordset->Field(QStringLiteral("Day")), QVariant(qlonglong(6)));
    m_recordset->SetField(QStringLiteral("Day"), QStringLiteral("20"));
    // Close does not write: the pending 20 is dropped, and the first student keeps the 6 checked
    // below. The third value is the untouched Day of the third student, the last one belongs to
    // the added row.
    m_recordset->Close();
    QCOMPARE(m_db->rows(QStringLiteral("SELECT Day FROM Students WHERE Class_ID = 7 ORDER BY Student_ID")),
             QStringList({"6", "13", "1", "1"}));
}

void TestRecordsetWrite::rowWithoutKeyChangesOnlyOneRow()
{
    // With this row Sel holds more than one, so an update whose condition is too wide would show.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Sel VALUES (0, 0, 0, 0)")));
    open(QStringLiteral("SELECT * FROM Sel"));
    m_recordset->MoveFirst();
    m_recordset->SetField(QStringLiteral("ID"), QStringLiteral("37"));
    m_recordset->SetField(QStringLiteral("StateSel"), QStringLiteral("2"));
    m_recordset->SetField(QStringLiteral("RegionSel"), QStringLiteral("0"));
    m_recordset->SetField(QStringLiteral("SchoolSel"), QStringLiteral("4"));
    m_recordset->Update();
    m_recordset->Close();
    // Exactly one row has the new values and the other is still all zeros. Had the update matched
    // both, 37|2|0|4 would appear twice.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT * FROM Sel ORDER BY ID")), QStringList({"0|0|0|0", "37|2|0|4"}));
}

void TestRecordsetWrite::changedRowFoundByKeyOnly()
{
    // Another column of the row changes meanwhile: the key still finds it.
    open(QStringLiteral("SELECT Class_ID, SubClass_ID FROM Classes WHERE Class_ID = 7"));
    // Runs beside the open recordset, which still holds the SubClass_ID it read before.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE Classes SET SubClass_ID = 9 WHERE Class_ID = 7")));
    m_recordset->SetField(QStringLiteral("SubClass_ID"), QStringLiteral("11"));
    m_recordset->Update();
    // The later write wins: 9 is gone and 11 is stored. The old SubClass_ID was thus not part of
    // the search for the row, or the update would have found nothing.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT Class_ID, SubClass_ID FROM Classes WHERE SubClass_ID IN (9, 11)")),
             QStringList {"7|11"});
}

void TestRecordsetWrite::rowChangedMeanwhileIsNotSilentlyLost()
{
    // School_ID is left out of the selected columns, so the row can be found again only by the
    // values that were read.
    open(QStringLiteral("SELECT SchoolName, DirLastName FROM Schools WHERE School_ID = 37"));
    QVERIFY(m_db->exec(QStringLiteral("UPDATE Schools SET DirLastName = 'Հովհաննիսյան' WHERE School_ID = 37")));
    m_recordset->SetField(QStringLiteral("DirLastName"), QStringLiteral("Սարգսյան"));
    try {
        // The old DirLastName no longer matches the table, so the update hits no row. That has to
        // surface as an error, since the caller would otherwise believe the change was stored.
        m_recordset->Update();
        QFAIL("a change that found no row was reported as done");
    } catch (const DatabaseError& error) {
        QVERIFY2(error.description().startsWith(QStringLiteral("Row cannot be located for updating")),
                 qPrintable(error.description()));
    }
    // Close has to work after a failed Update, and the name written in between must survive.
    m_recordset->Close();
    QCOMPARE(m_db->rows(QStringLiteral("SELECT DirLastName FROM Schools WHERE School_ID = 37")),
             QStringList {"Հովհաննիսյան"});
}

void TestRecordsetWrite::joinWritesOnlyOneTable()
{
    open(QStringLiteral("SELECT Classes.*, NameOfClasses.ClassName, TypeOfClasses.ClassTypeName FROM (Classes INNER "
                        "JOIN NameOfClasses ON Classes.ClassName_ID = NameOfClasses.ClassName_ID) INNER JOIN "
                        "TypeOfClasses ON Classes.ClassType_ID = TypeOfClasses.ClassType_ID ORDER By "
                        "Classes.SubClass_ID, Classes.ClassType_ID, Classes.ClassName_ID"));
    // SubClass_ID belongs to Classes and ClassName to NameOfClasses, so the pending changes now
    // span two tables. Setting them is allowed; the refusal comes with Update.
    m_recordset->SetField(QStringLiteral("SubClass_ID"), QStringLiteral("3"));
    m_recordset->SetField(QStringLiteral("ClassName"), QStringLiteral("Դ"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, m_recordset->Update());
    m_recordset->Close();

    open(QStringLiteral("SELECT COUNT(*) AS Total FROM Classes"));
    // Total is computed and has no column behind it to write to, so SetField itself throws.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, m_recordset->SetField(QStringLiteral("Total"), 1));
    // Both old values are still there, so the refused Update did not write one table and then stop
    // at the other.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT SubClass_ID FROM Classes WHERE Class_ID = 8")), QStringList {"2"});
    QCOMPARE(m_db->rows(QStringLiteral("SELECT ClassName FROM NameOfClasses WHERE ClassName_ID = 1")),
             QStringList {"Ա"});
}

void TestRecordsetWrite::cascadingDeletes()
{
    // A statement that returns no rows also goes through Open. Deleting class 7 takes its students
    // 5, 6 and 7 along, and their results too, which leaves only student 8 in both tables.
    open(QStringLiteral("Delete Classes.* FROM Classes Where Classes.Class_ID =7"));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT Student_ID FROM Students ORDER BY Student_ID")), QStringList {"8"});
    QCOMPARE(m_db->rows(QStringLiteral("SELECT Student_ID FROM StudentsSubjects")), QStringList {"8"});
    open(QStringLiteral("Delete Students.* FROM Students Where Student_ID =8"));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT COUNT(*) FROM StudentsSubjects")), QStringList {"0"});
    // Deletes run downwards only: removing student 8 clears the last results but no class, so the
    // count is the initial five less class 7.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT COUNT(*) FROM Classes")), QStringList {"4"});
}

// Supplies main with a QCoreApplication, so no display is needed. The .moc file is included below
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestRecordsetWrite)
#include "tst_recordsetwrite.moc"
