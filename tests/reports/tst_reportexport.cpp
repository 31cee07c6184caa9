/*
 * Seeds a few classes and students into a working school database and checks what the report
 * builders and the CSV, XLSX and PDF writers make of them. initTestCase opens the school file,
 * adds the rows and keeps the database path in m_database, which the database-backed slots rely
 * on. For the main comparison, report() builds a ReportTable, expected() works out the same rows
 * with separate SQL, and the table is written to a file and read back. The slots share one
 * database, so a slot that changes it has to restore it for those that follow. The PDF check also
 * needs pdftotext to be installed.
 */
#include "db/connectionstring.h"
#include "db/schoolschema.h"
#include "reports/csvexport.h"
#include "reports/reportdata.h"
#include "reports/xlsxexport.h"
#include "reportwindows/reportprinter.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "support/reportfiles.h"
#include "support/sqlitefile.h"
#include "support/testhome.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

// Written to Sel.ID to select the school. No Schools row is inserted here, so the opened school
// file must already hold one with this number.
constexpr int kSchool = 10101;
constexpr int kClassWithStudents = 1;
constexpr int kClassWithoutStudents = 2;
// A student ID, although it equals kClassWithStudents; directorFromSchoolDetails relies on the two
// being equal.
constexpr int kHyphenated = 1;
// This student gets no StudentsSubjects rows, which exercises the path where a result row is
// absent rather than holding 0.
constexpr int kWithoutResults = 3;
// A fixed day instead of the current one, so that the date in the heading can be compared exactly.
const QDate kToday(2026, 12, 15);

enum class Kind { ClassList, StudentResults, ClassResults };

} // namespace

// Lets Kind serve as a test data column. It stands outside the unnamed namespace because the macro
// specialises a template of the global namespace.
Q_DECLARE_METATYPE(Kind)

// Every report written as CSV and XLSX, read back and compared cell by cell with what the
// database holds, read here by plain SQL of the test's own.
class TestReportExport : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    // Path of the working database, empty until initTestCase has opened the school file.
    QString m_database;

    // Returns each result row as one string. A query with several columns gives them joined by
    // "|", as in the "5|Հանրահաշիվ" that knownCells looks up.
    QStringList column(const QString& sql)
    {
        QStringList values;
        for (const QString& row : sqliteRows(m_database, sql))
            values.append(row);
        return values;
    }

    // Builds the class list cells in report order: running number, three names, sex, birth date.
    // The number is the count of rows so far plus one, so it follows the sorted order and not
    // Student_ID.
    QList<QVariantList> expectedClassList(int classId)
    {
        QList<QVariantList> rows;
        SqliteFile db(m_database, SQLITE_OPEN_READONLY);
        const auto result = db.query(QStringLiteral("SELECT LastName, Name, ThirdName, Sex, Day, Month, Year FROM "
                                                    "Students WHERE Class_ID=%1 ORDER BY LastName, Name, ThirdName")
                                         .arg(classId));
        for (const QVariantList& row : result->rows) {
            // The query yields day, month, year at 4, 5 and 6, while QDate takes year, month, day.
            // A day that does not exist makes the date invalid, and the cell then becomes text:
            // 30, 2, 2013 gives "30.02.2013", with day and month padded to two digits.
            const QDate date(row.at(6).toInt(), row.at(5).toInt(), row.at(4).toInt());
            rows.append({qlonglong(rows.size() + 1), row.at(0), row.at(1), row.at(2),
                         row.at(3).toInt() ? QStringLiteral("արական") : QStringLiteral("իգական"),
                         date.isValid() ? QVariant(date)
                                        : QVariant(QStringLiteral("%1.%2.%3")
                                                       .arg(row.at(4).toInt(), 2, 10, QLatin1Char('0'))
                                                       .arg(row.at(5).toInt(), 2, 10, QLatin1Char('0'))
                                                       .arg(row.at(6).toInt()))});
        }
        return rows;
    }

    // 0 is "not graded yet" and reads as an empty cell.
    static QVariant graded(const QVariant& stored)
    {
        return stored.isNull() || stored.toLongLong() == 0 ? QVariant() : stored;
    }

    // Selects the subjects taught in the class's grade, both ends of the range included. Class 1
    // has SubClass_ID 7, so a subject with GradeF 5 and GradeL 7 belongs and one with GradeF 8
    // does not. The rowid order matters, because rows and columns are later compared by position.
    QString gradeSubjects(int classId)
    {
        return QStringLiteral("SELECT Subject_ID, SubjectName FROM Subjects, Classes WHERE Class_ID=%1 AND "
                              "GradeF<=SubClass_ID AND GradeL>=SubClass_ID ORDER BY Subjects.rowid")
            .arg(classId);
    }

    // Gives one row per subject of the student's class: the subject name, then six semester
    // results. The student must exist, since the class is read from the first row of the lookup
    // without a check.
    QList<QVariantList> expectedStudentResults(int studentId)
    {
        QList<QVariantList> rows;
        SqliteFile db(m_database, SQLITE_OPEN_READONLY);
        const auto subjects = db.query(
            gradeSubjects(db.query(QStringLiteral("SELECT Class_ID FROM Students WHERE Student_ID=%1").arg(studentId))
                              ->rows.at(0)
                              .at(0)
                              .toInt()));
        for (const QVariantList& subject : subjects->rows) {
            QVariantList row {subject.at(1)};
            const auto stored = db.query(QStringLiteral("SELECT Result1, Result2, Result3, Result4, Result5, Result6 "
                                                        "FROM StudentsSubjects WHERE Student_ID=%1 AND Subject_ID=%2")
                                             .arg(studentId)
                                             .arg(subject.at(0).toInt()));
            // A subject with no stored row still gets its six cells, all blank: QVariantList(6)
            // holds six invalid values. That keeps each row at seven cells, as for student 3.
            for (const QVariant& result : stored->rows.isEmpty() ? QVariantList(6) : stored->rows.at(0))
                row.append(graded(result));
            rows.append(row);
        }
        return rows;
    }

    // Gives one row per student: running number, three names, then one result per subject in
    // gradeSubjects order. An empty class gives no rows, whatever its subjects.
    QList<QVariantList> expectedClassResults(int classId, int semester)
    {
        QList<QVariantList> rows;
        SqliteFile db(m_database, SQLITE_OPEN_READONLY);
        const auto subjects = db.query(gradeSubjects(classId));
        const auto students = db.query(QStringLiteral("SELECT Student_ID, LastName, Name, ThirdName FROM Students "
                                                      "WHERE Class_ID=%1 ORDER BY LastName, Name, ThirdName")
                                           .arg(classId));
        for (const QVariantList& student : students->rows) {
            QVariantList row {qlonglong(rows.size() + 1), student.at(1), student.at(2), student.at(3)};
            for (const QVariantList& subject : subjects->rows) {
                // The semester counts from 0 and the columns from 1, so semester 5 reads Result6.
                // For student 1 and subject 2 that is 10, while semester 0 reads Result1, which is
                // 5.
                const auto stored = db.query(QStringLiteral("SELECT Result%1 FROM StudentsSubjects WHERE "
                                                            "Student_ID=%2 AND Subject_ID=%3")
                                                 .arg(semester + 1)
                                                 .arg(student.at(0).toInt())
                                                 .arg(subject.at(0).toInt()));
                row.append(stored->rows.isEmpty() ? QVariant() : graded(stored->rows.at(0).at(0)));
            }
            rows.append(row);
        }
        return rows;
    }

    // Calls the builder under test for the given kind. The id is a class for ClassList and
    // ClassResults but a student for StudentResults, and semester matters only for ClassResults.
    ReportTable report(Kind kind, int id, int semester)
    {
        const QString connection = connectionStringFor(m_database);
        switch (kind) {
        case Kind::ClassList:
            return classListReport(connection, id, kToday);
        case Kind::StudentResults:
            return studentResultsReport(connection, id, kToday);
        // Leaves the switch for the return after it, so the function still ends in a return while
        // the switch names each Kind.
        case Kind::ClassResults:
            break;
        }
        return classResultsReport(connection, id, semester, kToday);
    }

    // The counterpart of report(): it reads id and semester the same way, so both can be called
    // with one set of arguments and compared.
    QList<QVariantList> expected(Kind kind, int id, int semester)
    {
        switch (kind) {
        case Kind::ClassList:
            return expectedClassList(id);
        case Kind::StudentResults:
            return expectedStudentResults(id);
        case Kind::ClassResults:
            break;
        }
        return expectedClassResults(id, semester);
    }

    // Gives the text a cell should have in the CSV file: nothing for a blank, ISO form for a real
    // date (2013-03-05), plain text otherwise. The impossible date is already a string and stays
    // "30.02.2013".
    static QString csvOf(const QVariant& cell)
    {
        if (!cell.isValid())
            return {};
        if (cell.typeId() == QMetaType::QDate)
            return cell.toDate().toString(Qt::ISODate);
        return cell.toString();
    }

private Q_SLOTS:
    // Runs once before the other slots; if a check fails here, Qt Test runs none of them.
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(m_home.workFolder()));
        // Set before the school file is opened, and the folder is made before that; the database
        // path is taken only afterwards.
        g_szWorkDir = m_home.workFolder();
        QVERIFY(OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema));
        m_database = workingDatabasePath();
        // Class 1 is in grade 7 with three students, class 2 in grade 10 with none. The data holds
        // the edge cases on purpose: a hyphenated name, a birth date of 30 February, a first
        // result of 0 and a student without results. Each arg() fills the lowest marker left, in
        // all its places, so the calls must keep the order %1 to %5.
        QVERIFY(sqliteExecute(m_database,
                              QStringLiteral(R"(
            UPDATE Sel SET ID = %1;
            INSERT INTO Classes (Class_ID, School_ID, SubClass_ID, ClassName_ID, ClassType_ID)
                VALUES (%2, %1, 7, 1, 1), (%3, %1, 10, 2, 3);
            INSERT INTO Students (Student_ID, Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex)
                VALUES (%4, %2, %1, 'Տեր-Պետրոսյան', 'Արամ', 'Գագիկի', 5, 3, 2013, 1),
                       (2, %2, %1, 'Աբրահամյան', 'Անի', 'Դավթի', 31, 12, 2012, 0),
                       (%5, %2, %1, 'Զաքարյան', 'Լիլիթ', 'Արմենի', 30, 2, 2013, 0);
            INSERT INTO StudentsSubjects (Student_ID, Subject_ID, Result1, Result2, Result3, Result4, Result5, Result6)
                VALUES (%4, 2, 5, 6, 7, 8, 9, 10), (%4, 5, 0, 4, 4, 4, 4, 4), (2, 2, 10, 9, 8, 7, 6, 5);
        )")
                                  .arg(kSchool)
                                  .arg(kClassWithStudents)
                                  .arg(kClassWithoutStudents)
                                  .arg(kHyphenated)
                                  .arg(kWithoutResults)));
    }

    void headingAndColumns()
    {
        const ReportTable table = report(Kind::ClassResults, kClassWithStudents, 0);
        QCOMPARE(table.heading.school, QStringLiteral("Երևանի թիվ 26 միջնակարգ դպրոց"));
        QCOMPARE(table.heading.region, QStringLiteral("Աջափնյակ"));
        QCOMPARE(table.heading.state, QStringLiteral("Երևան"));
        QCOMPARE(table.heading.date, kToday);
        QCOMPARE(table.subject, QStringLiteral("7 Ա (Սովորական)"));
        QVERIFY(table.title.endsWith(QStringLiteral("I կիսամյակ")));
        // The grade is written out as 7, the SubClass_ID seeded for class 1, so the check does not
        // lean on gradeSubjects. Changing the seeded grade means changing it here too.
        const QStringList subjects = column(QStringLiteral("SELECT SubjectName FROM Subjects WHERE GradeF<=7 AND "
                                                           "GradeL>=7 ORDER BY rowid"));
        QVERIFY(!subjects.isEmpty());
        // The first four columns are the running number and the three names; the subjects start at
        // index 4.
        QCOMPARE(table.columns.mid(4), subjects);
    }

    // A rowCount of -1 means that no count is fixed: those rows are subjects, which come from the
    // opened school file and not from the seeded data.
    void exported_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("semester");
        QTest::addColumn<int>("rowCount");
        QTest::newRow("class list") << Kind::ClassList << kClassWithStudents << 0 << 3;
        QTest::newRow("class list without students") << Kind::ClassList << kClassWithoutStudents << 0 << 0;
        QTest::newRow("hyphenated student's results") << Kind::StudentResults << kHyphenated << 0 << -1;
        QTest::newRow("results of a student without any") << Kind::StudentResults << kWithoutResults << 0 << -1;
        QTest::newRow("class results, first semester") << Kind::ClassResults << kClassWithStudents << 0 << 3;
        QTest::newRow("class results, last semester") << Kind::ClassResults << kClassWithStudents << 5 << 3;
        QTest::newRow("class results without students") << Kind::ClassResults << kClassWithoutStudents << 2 << 0;
    }

    // Compares the table with the database first, then each written file with the expected rows,
    // so a failure shows whether the builder or a writer is at fault.
    void exported()
    {
        QFETCH(Kind, kind);
        QFETCH(int, id);
        QFETCH(int, semester);
        QFETCH(int, rowCount);
        const ReportTable table = report(kind, id, semester);
        QList<QVariantList> rows = expected(kind, id, semester);
        // Pins the expected rows themselves. Without it, a query that found nothing would agree
        // with an equally empty report.
        if (rowCount >= 0)
            QCOMPARE(rows.size(), rowCount);
        QCOMPARE(table.rows.size(), rows.size());
        // A copy, because the student results gain a column in the files that the table itself
        // does not have.
        QStringList columns = table.columns;
        // The files name the student in a last column of their own.
        if (kind == Kind::StudentResults) {
            QVERIFY(table.subject.startsWith(sqliteRows(m_database,
                                                        QStringLiteral("SELECT LastName FROM Students WHERE "
                                                                       "Student_ID=%1")
                                                            .arg(id))
                                                 .value(0)));
            // Repeats the student's name and class on each row, so a row grows from seven cells to
            // eight, in step with the extra header below.
            for (QVariantList& row : rows)
                row.append(table.subject);
            columns.append(QStringLiteral("Աշակերտ"));
        }

        const QString csvPath = m_home.filePath(QStringLiteral("report.csv"));
        // The writers return an error text, and an empty string counts as success.
        QCOMPARE(writeCsv(table, csvPath), QString());
        QFile csvFile(csvPath);
        QVERIFY(csvFile.open(QIODevice::ReadOnly));
        const QByteArray csvBytes = csvFile.readAll();
        // The file must open with the three-byte UTF-8 mark; mid(3) drops it before parsing, or it
        // would stick to the first header.
        QVERIFY(csvBytes.startsWith("\xEF\xBB\xBF"));
        const QList<QStringList> csv = reportfiles::parseCsv(QString::fromUtf8(csvBytes.mid(3)));
        QCOMPARE(csv.size(), rows.size() + 1);
        QCOMPARE(csv.at(0), columns);

        const QString xlsxPath = m_home.filePath(QStringLiteral("report.xlsx"));
        QCOMPARE(writeXlsx(table, xlsxPath), QString());
        const reportfiles::Sheet sheet = reportfiles::readSheet(xlsxPath);
        // The header row's freeze and the column widths leave no trace in the cell values, so they
        // are looked for in the raw sheet XML.
        QVERIFY(sheet.xml.contains("state=\"frozen\""));
        QVERIFY(sheet.xml.contains("<col "));
        QCOMPARE(sheet.rowCount, rows.size() + 1);
        // Sheet cells are keyed by row and column from 0 with the header in row 0, so data row r
        // sits at r + 1, as in the parsed CSV.
        for (int c = 0; c < columns.size(); ++c)
            QCOMPARE(sheet.cells.value({0, c}).toString(), columns.at(c));

        for (int r = 0; r < rows.size(); ++r) {
            QCOMPARE(csv.at(r + 1).size(), columns.size());
            for (int c = 0; c < columns.size(); ++c) {
                // value() gives an invalid variant for an index that is not there, so a missing
                // cell on either side reads as blank.
                const QVariant want = rows.at(r).value(c);
                const QVariant got = sheet.cells.value({r + 1, c});
                QCOMPARE(csv.at(r + 1).at(c), csvOf(want));
                // A blank must be no value at all in the sheet; a written 0 or empty string would
                // fail here.
                if (!want.isValid()) {
                    QVERIFY2(!got.isValid(), qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
                } else if (want.typeId() == QMetaType::QDate) {
                    QCOMPARE(got.typeId(), QMetaType::Double);
                    QCOMPARE(got.toDouble(), reportfiles::serialOf(want.toDate()));
                } else if (want.typeId() == QMetaType::LongLong) {
                    // The expected side holds integers, but numbers read back from the sheet are
                    // doubles, hence the two different types.
                    QCOMPARE(got.typeId(), QMetaType::Double);
                    QCOMPARE(got.toDouble(), want.toDouble());
                } else {
                    QCOMPARE(got.toString(), want.toString());
                }
            }
        }
    }

    // Fixed cells that the comparison above must not take for granted.
    void knownCells()
    {
        const ReportTable list = report(Kind::ClassList, kClassWithStudents, 0);
        // This student is inserted second and comes first, which shows the sorting by last name;
        // the hyphenated one is inserted first and comes last.
        QCOMPARE(list.rows.at(0).at(1).toString(), QStringLiteral("Աբրահամյան"));
        QCOMPARE(list.rows.at(2).at(1).toString(), QStringLiteral("Տեր-Պետրոսյան"));
        QCOMPARE(list.rows.at(2).at(5).toDate(), QDate(2013, 3, 5));
        // Row 1 is the student seeded with 30 February, whose date has to survive as text.
        QCOMPARE(list.rows.at(1).at(5).toString(), QStringLiteral("30.02.2013"));
        const ReportTable results = report(Kind::StudentResults, kHyphenated, 0);
        QCOMPARE(results.columns.at(1), QStringLiteral("I կիսամյակ"));
        QCOMPARE(results.subject, QStringLiteral("Տեր-Պետրոսյան Արամ Գագիկի, 7 Ա (Սովորական)"));
        // The position of the subject in gradeSubjects is also its row in the report, because both
        // follow the same order.
        const QVariantList algebra
            = results.rows.at(column(gradeSubjects(kClassWithStudents)).indexOf(u"5|Հանրահաշիվ"));
        // Seeded as 0, 4, 4, 4, 4, 4: the 0 turns into a blank and the other five stay numbers.
        QCOMPARE(algebra, (QVariantList {QStringLiteral("Հանրահաշիվ"), QVariant(), 4LL, 4LL, 4LL, 4LL, 4LL}));
    }

    // The director's name for the signature line comes from the school details, first name first.
    void directorFromSchoolDetails_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("director");
        QTest::newRow("both names") << QStringLiteral("Անահիտ") << QStringLiteral("Սարգսյան")
                                    << QStringLiteral("Անահիտ Սարգսյան");
        // With one name missing the result must not begin with a space.
        QTest::newRow("last name only") << QString() << QStringLiteral("Սարգսյան") << QStringLiteral("Սարգսյան");
        QTest::newRow("not given") << QString() << QString() << QString();
    }

    void directorFromSchoolDetails()
    {
        QFETCH(QString, firstName);
        QFETCH(QString, lastName);
        QFETCH(QString, director);
        QVERIFY(sqliteExecute(m_database,
                              QStringLiteral("UPDATE Schools SET DirFirstName='%1', DirLastName='%2' WHERE "
                                             "School_ID=%3")
                                  .arg(firstName, lastName)
                                  .arg(kSchool)));
        // One id serves the three kinds: it is student 1 for StudentResults and class 1 for the
        // other two.
        for (const Kind kind : {Kind::ClassList, Kind::StudentResults, Kind::ClassResults})
            QCOMPARE(report(kind, kHyphenated, 0).heading.director, director);
        // Clears the names again, because the later slots print reports from the same database.
        QVERIFY(sqliteExecute(m_database, QStringLiteral("UPDATE Schools SET DirFirstName='', DirLastName=''")));
    }

    // A semester not graded yet (0) is a blank cell in the printed page too: the numbers on the
    // row read back from the PDF are those of the graded semesters alone.
    void ungradedPrintsBlank_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("rowWord");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("student's results")
            << Kind::StudentResults << QStringLiteral("Հանրահաշիվ") << QStringList {"4", "4", "4", "4", "4"};
        // № 3, then the first semester's results: 5 in Հայոց լեզու, none yet in Հանրահաշիվ.
        QTest::newRow("class results") << Kind::ClassResults << QStringLiteral("Տեր-Պետրոսյան")
                                       << QStringList {"3", "5"};
    }

    // Prints a report, has pdftotext list the words with their positions, and rebuilds one table
    // row from the words at the same height. A printed 0 would show up as an extra number and fail
    // the comparison.
    void ungradedPrintsBlank()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, rowWord);
        QFETCH(QStringList, numbers);
        const QString path = m_home.filePath(QStringLiteral("ungraded.pdf"));
        // The id has to suit the kind, a class for ClassResults and a student otherwise. Semester
        // 0 is the one whose result for Հանրահաշիվ is seeded as 0.
        QCOMPARE(writePdf(report(kind, kind == Kind::ClassResults ? kClassWithStudents : kHyphenated, 0), path),
                 QString());
        QProcess text;
        // With -bbox the output is markup with one word element per word and its box in
        // attributes; the final "-" sends it to standard output.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        // One printed word: x is its left edge, y the middle of its height.
        struct Word
        {
            QString text;
            double x;
            double y;
        };
        QList<Word> words;
        QXmlStreamReader reader(text.readAllStandardOutput());
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement() || reader.name() != u"word")
                continue;
            const auto number
                = [&reader](const char* name) { return reader.attributes().value(QLatin1String(name)).toDouble(); };
            // Both positions are read before readElementText(), which moves the reader on to the
            // end tag, where the attributes are gone.
            const double x = number("xMin");
            const double y = (number("yMin") + number("yMax")) / 2;
            words.append({reader.readElementText(), x, y});
        }
        const auto row
            = std::find_if(words.cbegin(), words.cend(), [&](const Word& word) { return word.text == rowWord; });
        // The first word equal to rowWord marks the row, so rowWord has to be a single word as
        // pdftotext splits them.
        QVERIFY(row != words.cend());
        QList<Word> onRow;
        static const QRegularExpression number(QStringLiteral("^\\d+$"));
        for (const Word& word : words) {
            // A distance under 2 allows for small differences in height within a row. The pattern
            // takes digits alone, so names and dates such as 15.12.2026 are left out.
            if (qAbs(word.y - row->y) < 2 && number.match(word.text).hasMatch())
                onRow.append(word);
        }
        // Puts the numbers in reading order, as the words need not arrive from left to right.
        std::sort(onRow.begin(), onRow.end(), [](const Word& a, const Word& b) { return a.x < b.x; });
        QStringList found;
        for (const Word& word : onRow)
            found.append(word.text);
        QCOMPARE(found, numbers);
    }

    // A student's name and class become the sheet's name, which may not hold every character.
    void sheetNameFromAnyText()
    {
        ReportTable table;
        table.subject = QStringLiteral("Տեր-Պետրոսյան [Արամ]: Գագիկի? */\\ 10 Ա (Բնագիտական)");
        table.columns = {QStringLiteral("Ա")};
        const QString path = m_home.filePath(QStringLiteral("named.xlsx"));
        QCOMPARE(writeXlsx(table, path), QString());
        const QByteArray workbook = reportfiles::zipEntry(path, QStringLiteral("xl/workbook.xml"));
        QVERIFY2(workbook.contains(QStringLiteral("name=\"Տեր-Պետրոսյան Արամ Գագիկի  10 Ա\"").toUtf8()),
                 workbook.constData());
    }

    void csvQuoting_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << QStringLiteral("Անի") << QByteArray("Անի");
        QTest::newRow("comma") << QStringLiteral("Ա,Բ") << QByteArray("\"Ա,Բ\"");
        // A quote inside the field is doubled and the whole field quoted, while the « » marks stay
        // as they are.
        QTest::newRow("quote") << QStringLiteral("«Ա» \"Բ\"") << QByteArray("\"«Ա» \"\"Բ\"\"\"");
        QTest::newRow("line break") << QStringLiteral("Ա\nԲ") << QByteArray("\"Ա\nԲ\"");
        QTest::newRow("carriage return") << QStringLiteral("Ա\rԲ") << QByteArray("\"Ա\rԲ\"");
    }

    void csvQuoting()
    {
        QFETCH(QString, field);
        QFETCH(QByteArray, written);
        ReportTable table;
        table.columns = {QStringLiteral("Ա"), QStringLiteral("Բ")};
        table.rows = {{field, QVariant()}};
        // Spells out the complete file: mark, header, one row. The blank second cell leaves just
        // the comma after the field, and both lines end in CR LF, the last one included.
        QCOMPARE(csvText(table), QByteArray("\xEF\xBB\xBF") + "Ա,Բ\r\n" + written + ",\r\n");
        // Reads the text back to show that the quoting can be undone, line breaks inside the field
        // included.
        QCOMPARE(reportfiles::parseCsv(QString::fromUtf8(csvText(table).mid(3))).at(1).at(0), field);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below it.
QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
