/*
 * Loads a class's gradebook and stores changed rows, with the assessment fixture's database behind
 * both. Loading is compared with rows put in directly; storing is compared with the table itself
 * and with what the results dialog shows. For failures a trigger refuses one chosen row, and the
 * table must then be as it was before. Every test that touches the database makes its own fixture
 * first, since the helpers write to the database that the fixture sets up.
 */
#include "db/databaseerror.h"
#include "gradebook/gradebookdata.h"
#include "gradebook/gradebookqueries.h"
#include "gradebookfixture.h"

namespace {

// Keeps the order of the loaded list, which the test compares along with the ids.
QList<int> studentIds(const GradebookData& data)
{
    QList<int> ids;
    for (const GradebookStudent& student : data.students)
        ids << student.id;
    return ids;
}

QList<int> subjectIds(const GradebookData& data)
{
    QList<int> ids;
    for (const GradebookSubject& subject : data.subjects)
        ids << subject.id;
    return ids;
}

// Rows of students 1 and 2 of the class, and of a student of another class.
void storeClassAndNeighbour()
{
    AssessmentFixture::storeResults(1, 3, {1, 2, 3, 4, 5, 6});
    AssessmentFixture::storeResults(2, 1, {10, 0, 0, 0, 0, 0});
    // No Class_ID is given: the new class gets 2, the next after the fixture's only class. The
    // student below is put in class 2 and gets id 3 in the same way, so the order of these
    // statements matters.
    MainWindowFixture::execute(QStringLiteral("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, "
                                              "ClassType_ID) VALUES (1, 7, 2, 1)"));
    MainWindowFixture::execute(QStringLiteral("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, "
                                              "Day, Month, Year, Sex) VALUES (2, 1, 'Ադամյան', 'Գոռ', 'Աշոտի', 1, 1, "
                                              "2012, 1)"));
    AssessmentFixture::storeResults(3, 1, {9, 9, 9, 9, 9, 9});
}

} // namespace

class TestGradebookData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }

    void classResultsQueryIsTheLiteralText()
    {
        // The INNER JOIN leaves out students with no stored results, and only the columns of
        // StudentsSubjects are returned.
        QCOMPARE(resultsOfClassSql(12),
                 QStringLiteral("SELECT StudentsSubjects.* FROM Students INNER JOIN StudentsSubjects ON "
                                "Students.Student_ID = StudentsSubjects.Student_ID WHERE Students.Class_ID = 12"));
    }

    void loadsTheClassInTheListsOrder()
    {
        GradebookFixture fixture;
        storeClassAndNeighbour();
        const GradebookData data = loadGradebook(fixture.session(), 1, 7);
        // The list's order is not that of the ids: student 2 comes before student 1.
        QCOMPARE(studentIds(data), (QList<int> {2, 1}));
        QCOMPARE(data.students[0].fullName, QStringLiteral("Պետրոսյան Անի Սուրենի"));
        QCOMPARE(data.students[1].fullName, QStringLiteral("Սարգսյան Արամ Վահանի"));
        QCOMPARE(subjectIds(data), (QList<int> {1, 3}));
        QCOMPARE(data.subjects[1].name, QStringLiteral("Ֆիզիկա"));
        QCOMPARE(data.semesters.size(), 6);
        QCOMPARE(data.semesters.first(), QStringLiteral("I կիսամյակ"));
        // Keys are student and subject. Pairs without a stored row, such as (1, 1), have no entry
        // rather than six zeros, and student 3 of the other class must not appear.
        const std::map<std::pair<int, int>, SixResults> expected {{{1, 3}, {1, 2, 3, 4, 5, 6}},
                                                                  {{2, 1}, {10, 0, 0, 0, 0, 0}}};
        QVERIFY(data.results == expected);
        // Loading must leave the session's shared recordset closed.
        QVERIFY(!fixture.session().recordset().IsOpen());
    }

    // New rows are added, stored rows changed in place, other rows left alone; the rows read
    // back in the results dialog as they were stored.
    void storesNewAndStoredRowsAsTheResultsDialogDoes()
    {
        GradebookFixture fixture;
        storeClassAndNeighbour();
        // The first row is new; the second exists and changes only its last result, from 6 to 10.
        storeGradebookRows(fixture.session(), {{1, 1, {7, 0, 0, 0, 0, 0}}, {1, 3, {1, 2, 3, 4, 5, 10}}});
        // The changed row keeps its place at the front while the new one comes last, as fits a
        // change in place and not a deletion followed by an insertion.
        QCOMPARE(AssessmentFixture::results(),
                 (QStringList {"1|3|1|2|3|4|5|10", "2|1|10|0|0|0|0|0", "3|1|9|9|9|9|9|9", "1|1|7|0|0|0|0|0"}));
        QCOMPARE(fixture.shownByResultsDialog(1, 1), (QStringList {"7", "0", "0", "0", "0", "0"}));
        QCOMPARE(fixture.shownByResultsDialog(1, 3), (QStringList {"1", "2", "3", "4", "5", "10"}));
        QVERIFY(fixture.messages.empty());
        QVERIFY(fixture.reports.empty());
    }

    // A failure at any row leaves every row as it was, and the next store is no part of an
    // unfinished transaction.
    void aFailureStoresNothing_data()
    {
        QTest::addColumn<int>("student");
        QTest::addColumn<int>("subject");
        // The rows name the entry that fails among the three stored below. Only student 2 with
        // subject 1 has a stored row, so that entry is a change and the others are additions. When
        // the last fails, two writes have already been made and must be undone.
        QTest::newRow("first row, added") << 1 << 1;
        QTest::newRow("middle row, changed") << 2 << 1;
        QTest::newRow("last row, added") << 2 << 3;
    }
    void aFailureStoresNothing()
    {
        QFETCH(int, student);
        QFETCH(int, subject);
        GradebookFixture fixture;
        // Stored before the trigger is planted, which in the middle case would refuse this very
        // row.
        AssessmentFixture::storeResults(2, 1, {4, 4, 4, 4, 4, 4});
        const QStringList before = AssessmentFixture::results();
        GradebookFixture::failWritingOf(student, subject);
        const std::vector<SubjectResultsRow> rows {
            {1, 1, {8, 0, 0, 0, 0, 0}}, {2, 1, {5, 5, 5, 5, 5, 5}}, {2, 3, {6, 0, 0, 0, 0, 0}}};
        QVERIFY_THROWS_EXCEPTION(DatabaseError, storeGradebookRows(fixture.session(), rows));
        QCOMPARE(AssessmentFixture::results(), before);
        // failWritingOf plants one trigger for INSERT and one for UPDATE, so both are removed.
        MainWindowFixture::execute(QStringLiteral("DROP TRIGGER planted_INSERT"));
        MainWindowFixture::execute(QStringLiteral("DROP TRIGGER planted_UPDATE"));
        // Had the failed store left its transaction open, SQLite would refuse to begin another.
        // Student 1 with subject 3 was not among the failed rows, so exactly one entry is added.
        storeGradebookRows(fixture.session(), {{1, 3, {2, 0, 0, 0, 0, 0}}});
        QCOMPARE(AssessmentFixture::results(), before + QStringList {QStringLiteral("1|3|2|0|0|0|0|0")});
    }
};

QTEST_MAIN(TestGradebookData)
#include "tst_gradebookdata.moc"
