/*
 * Reads the school's database into ReportTable values: a class's list, one student's results in
 * all semesters and a class's results in one semester. Each report fills in the title, subject and
 * heading, sets the columns, then appends rows whose cells follow those columns by position.
 * Results are first collected in a hash by id and then laid out by the grade's subjects, so a
 * missing result becomes an empty cell and not a shifted row. All queries go through forEachRow.
 */
#include "reports/reportdata.h"

#include "assessment/assessmentqueries.h"
#include "classes/classqueries.h"
#include "db/conversion.h"
#include "db/recordset.h"
#include "db/semesterresults.h"
#include "reports/reportqueries.h"
#include "students/studentqueries.h"
#include "ui/datetext.h"

#include <QHash>
#include <functional>

namespace {

// Opens a recordset of its own for each call, so read may itself run another query, as
// studentResultsReport does when it calls readClass from inside a row.
void forEachRow(const QString& sql, const QString& connection, const std::function<void(const Recordset&)>& read)
{
    Recordset recordset;
    recordset.Open(sql, connection);
    // An empty result is skipped before MoveFirst, so read is not called and the caller's defaults
    // stand.
    if (recordset.RecordCount() > 0) {
        recordset.MoveFirst();
        while (!recordset.IsEOF()) {
            read(recordset);
            recordset.MoveNext();
        }
    }
    recordset.Close();
}

QString text(const Recordset& recordset, const QString& column)
{
    return StoredText(recordset.Field(column));
}

int integer(const Recordset& recordset, const QString& column)
{
    return TextToInt(text(recordset, column));
}

// A stored result as a number; empty where nothing is stored and where it is 0, which the
// results dialog takes for "not graded yet".
QVariant resultCell(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return {};
    bool isNumber = false;
    // Tried as a number first: a stored "7" becomes the number 7, "0" an empty cell, and text that
    // is no whole number is kept as it is.
    const qlonglong number = StoredText(stored).toLongLong(&isNumber);
    if (isNumber && number == 0)
        return {};
    return isNumber ? QVariant(number) : QVariant(StoredText(stored));
}

struct ClassInfo
{
    int grade = 0;
    QString label;
};

// When no row matches, the grade stays 0 and the label empty; the callers carry on with these
// values.
ClassInfo readClass(const QString& connection, int classId)
{
    ClassInfo info;
    forEachRow(reportClassSql(classId), connection, [&](const Recordset& row) {
        info.grade = integer(row, QStringLiteral("SubClass_ID"));
        info.label = text(row, QStringLiteral("SubClass_ID")) + QLatin1Char(' ')
            + text(row, QStringLiteral("ClassName")) + QStringLiteral(" (") + text(row, QStringLiteral("ClassTypeName"))
            + QLatin1Char(')');
    });
    return info;
}

struct Subject
{
    int id = 0;
    QString name;
};

QList<Subject> readSubjects(const QString& connection, int grade)
{
    QList<Subject> subjects;
    forEachRow(subjectsOfGradeSql(grade), connection, [&](const Recordset& row) {
        subjects.append({integer(row, QStringLiteral("Subject_ID")), text(row, QStringLiteral("SubjectName"))});
    });
    return subjects;
}

QVariant birthDate(const Recordset& row)
{
    const int day = integer(row, QStringLiteral("Day"));
    const int month = integer(row, QStringLiteral("Month"));
    const int year = integer(row, QStringLiteral("Year"));
    const QDate date(year, month, day);
    // QDate refuses impossible dates such as 31 February, and parts left at 0.
    if (date.isValid())
        return date;
    // Kept as stored rather than lost, in the shape of every other date.
    return dateText(day, month, year);
}

QString sexText(const Recordset& row)
{
    return StoredBool(row.Field(QStringLiteral("Sex"))) ? QStringLiteral("արական") : QStringLiteral("իգական");
}

struct StudentRow
{
    int id = 0;
    QVariantList names; // number, last name, name, patronymic
};

// Lists the class's students in the query's order. The optional more appends further cells while
// the student's row is still current, since the recordset is closed by the time the list is
// returned.
QList<StudentRow> forEachStudent(const QString& connection, int classId,
                                 const std::function<void(const Recordset&, QVariantList&)>& more = {})
{
    QList<StudentRow> students;
    forEachRow(studentsOfClassSql(classId), connection, [&](const Recordset& row) {
        StudentRow student;
        student.id = integer(row, QStringLiteral("Student_ID"));
        // The number comes from the list's size before the append, so the first student gets 1.
        student.names = {qlonglong(students.size() + 1), text(row, QStringLiteral("LastName")),
                         text(row, QStringLiteral("Name")), text(row, QStringLiteral("ThirdName"))};
        // An empty std::function would throw when called.
        if (more)
            more(row, student.names);
        students.append(student);
    });
    return students;
}

// Must match the four cells that forEachStudent puts at the start of each row, in number and
// order.
QStringList studentColumns()
{
    return {QStringLiteral("№"), QStringLiteral("Ազգանուն"), QStringLiteral("Անուն"), QStringLiteral("Հայրանուն")};
}

} // namespace

ReportHeading reportHeading(const QString& connection, const QDate& date)
{
    ReportHeading heading;
    heading.date = date;
    forEachRow(reportSchoolSql(), connection, [&](const Recordset& row) {
        // Rows are taken until one has a school name; later rows do not replace it.
        if (!heading.school.isEmpty())
            return;
        heading.school = text(row, QStringLiteral("SchoolName"));
        heading.region = text(row, QStringLiteral("RegionName"));
        heading.state = text(row, QStringLiteral("StateName"));
    });
    forEachRow(reportDirectorSql(), connection, [&](const Recordset& row) {
        // simplified() drops the joining space when a name is missing. With both names empty the
        // text is empty too, so the next row still gets its turn.
        if (heading.director.isEmpty())
            heading.director = QString(text(row, QStringLiteral("DirFirstName")) + QLatin1Char(' ')
                                       + text(row, QStringLiteral("DirLastName")))
                                   .simplified();
    });
    return heading;
}

QList<ReportClass> reportClasses(const QString& connection)
{
    QList<ReportClass> classes;
    forEachRow(classListSql(), connection, [&](const Recordset& row) {
        // The label leaves out the class type that readClass adds in brackets.
        classes.append(
            {integer(row, QStringLiteral("Class_ID")),
             text(row, QStringLiteral("SubClass_ID")) + QLatin1Char(' ') + text(row, QStringLiteral("ClassName"))});
    });
    return classes;
}

QStringList reportSemesters(const QString& connection)
{
    QStringList names;
    forEachRow(semestersSql(), connection,
               [&](const Recordset& row) { names.append(text(row, QStringLiteral("Name"))); });
    // Missing names are filled with the semester's number: with four names stored, the fifth
    // becomes "5". Together with the cut below, the list has exactly SemesterCount names, which
    // the columns of the student's report rely on.
    while (names.size() < SemesterCount)
        names.append(QString::number(names.size() + 1));
    return names.mid(0, SemesterCount);
}

ReportTable classListReport(const QString& connection, int classId, const QDate& date)
{
    ReportTable table;
    table.title = QStringLiteral("Դասարանի ցուցակ");
    table.subject = readClass(connection, classId).label;
    table.heading = reportHeading(connection, date);
    table.columns = studentColumns() << QStringLiteral("Սեռ") << QStringLiteral("Ծննդյան ամսաթիվ");
    // The extra cells must come in the order of the two columns added above: sex, then date of
    // birth.
    for (const StudentRow& student : forEachStudent(connection, classId, [](const Recordset&row, QVariantList&cells) {
             cells << sexText(row) << birthDate(row);
         }))
        table.rows.append(student.names);
    return table;
}

ReportTable studentResultsReport(const QString& connection, int studentId, const QDate& date)
{
    ReportTable table;
    table.title = QStringLiteral("Աշակերտի գնահատականներ");
    table.subjectColumn = QStringLiteral("Աշակերտ");
    table.heading = reportHeading(connection, date);
    // Set from the student's row below and needed afterwards to choose the subjects; it stays 0 if
    // the student is not found.
    int grade = 0;
    forEachRow(reportStudentSql(studentId), connection, [&](const Recordset& row) {
        grade = integer(row, QStringLiteral("SubClass_ID"));
        table.subject = text(row, QStringLiteral("LastName")) + QLatin1Char(' ') + text(row, QStringLiteral("Name"))
            + QLatin1Char(' ') + text(row, QStringLiteral("ThirdName")) + QStringLiteral(", ")
            + readClass(connection, integer(row, QStringLiteral("Class_ID"))).label;
    });
    table.columns = QStringList {QStringLiteral("Առարկա")} + reportSemesters(connection);

    QHash<int, QVariantList> stored;
    forEachRow(reportStudentResultsSql(studentId), connection, [&](const Recordset& row) {
        QVariantList results;
        // The semester results are read by position, so they must stand side by side in the
        // query's columns, starting at FirstSemesterResultPosition.
        for (int k = 0; k < SemesterCount; ++k)
            results.append(resultCell(row.Field(FirstSemesterResultPosition + k)));
        stored.insert(integer(row, QStringLiteral("Subject_ID")), results);
    });
    for (const Subject& subject : readSubjects(connection, grade)) {
        QVariantList cells {subject.name};
        // A subject without a stored row gets SemesterCount empty cells, which keeps its row as
        // wide as the header.
        cells += stored.value(subject.id, QVariantList(SemesterCount));
        table.rows.append(cells);
    }
    return table;
}

ReportTable classResultsReport(const QString& connection, int classId, int semester, const QDate& date)
{
    ReportTable table;
    const ClassInfo info = readClass(connection, classId);
    table.title = QStringLiteral("Դասարանի գնահատականներ, ") + reportSemesters(connection).value(semester);
    table.subject = info.label;
    table.heading = reportHeading(connection, date);
    const QList<Subject> subjects = readSubjects(connection, info.grade);
    table.columns = studentColumns();
    // The subject columns and the cells of each row are made from the same list, so every result
    // stands under its own subject.
    for (const Subject& subject : subjects)
        table.columns.append(subject.name);

    QHash<int, QHash<int, QVariant>> stored; // student, subject: result
    forEachRow(reportClassResultsSql(classId), connection, [&](const Recordset& row) {
        // The query covers the whole class; only the chosen semester's column is kept. The outer
        // [] makes a student's entry at the first result.
        stored[integer(row, QStringLiteral("Student_ID"))].insert(
            integer(row, QStringLiteral("Subject_ID")), resultCell(row.Field(FirstSemesterResultPosition + semester)));
    });
    for (const StudentRow& student : forEachStudent(connection, classId)) {
        QVariantList cells = student.names;
        // A student with no stored results gets an empty hash, and value() then gives an empty
        // cell for each subject.
        const QHash<int, QVariant> results = stored.value(student.id);
        for (const Subject& subject : subjects)
            cells.append(results.value(subject.id));
        table.rows.append(cells);
    }
    return table;
}
