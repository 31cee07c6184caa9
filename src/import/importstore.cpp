#include "import/importstore.h"

#include "db/conversion.h"
#include "db/recordset.h"
#include "db/rowloop.h"
#include "import/importqueries.h"
#include "students/studentqueries.h"

namespace {

QString text(const Recordset& row, const char* column)
{
    return VariantToText(row.Field(QLatin1String(column)));
}

int number(const Recordset& row, const char* column)
{
    return TextToInt(text(row, column));
}

void addStudents(Recordset& recordset, const QString& connection, int schoolId, const QList<ImportRow>& rows,
                 int& stored)
{
    // The result of no student, opened to add them through.
    recordset.Open(studentSql(-1), connection);
    for (const ImportRow& row : rows) {
        if (row.status != RowStatus::Ready)
            continue;
        const ImportedStudent& student = row.student;
        recordset.AddNew();
        recordset.SetField(QStringLiteral("Class_ID"), student.schoolClass.id);
        recordset.SetField(QStringLiteral("School_ID"), schoolId);
        recordset.SetField(QStringLiteral("LastName"), student.lastName);
        recordset.SetField(QStringLiteral("Name"), student.name);
        recordset.SetField(QStringLiteral("ThirdName"), student.patronymic);
        recordset.SetField(QStringLiteral("Day"), student.day);
        recordset.SetField(QStringLiteral("Month"), student.month);
        recordset.SetField(QStringLiteral("Year"), student.year);
        recordset.SetField(QStringLiteral("Sex"), student.male);
        recordset.Update();
        ++stored;
    }
    recordset.Close();
}

} // namespace

ImportContext schoolImportContext(Recordset& recordset, const QString& connection, int schoolId)
{
    ImportContext context;
    forEachRow(recordset, schoolClassesSql(schoolId), connection, [&context](const Recordset& row) {
        context.classes.append({number(row, "Class_ID"), number(row, "SubClass_ID"), text(row, "ClassName")});
    });
    forEachRow(recordset, schoolStudentsSql(schoolId), connection, [&context](const Recordset& row) {
        context.studentsInSchool.insert(studentKey(text(row, "LastName"), text(row, "Name"), text(row, "ThirdName"),
                                                   number(row, "Day"), number(row, "Month"), number(row, "Year")),
                                        text(row, "SubClass_ID") + text(row, "ClassName"));
    });
    context.today = QDate::currentDate();
    return context;
}

int storeImportedStudents(Recordset& recordset, const QString& connection, int schoolId, const QList<ImportRow>& rows)
{
    int stored = 0;
    recordset.Open(beginImportSql(), connection);
    try {
        addStudents(recordset, connection, schoolId, rows, stored);
        recordset.Open(commitImportSql(), connection);
    } catch (...) {
        // The first failure is the one reported; the rollback's own is not.
        try {
            recordset.Close();
            recordset.Open(rollbackImportSql(), connection);
        } catch (...) {
        }
        throw;
    }
    return stored;
}
