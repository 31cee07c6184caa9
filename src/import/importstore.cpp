/*
 * Connects the import with the database. schoolImportContext gathers the classes and students that
 * checkImportRows compares with, and storeImportedStudents later inserts the rows found ready.
 * Stored students are keyed by the same studentKey as the sheet's rows, which is what lets the two
 * be matched.
 */
#include "import/importstore.h"

#include "db/conversion.h"
#include "db/recordset.h"
#include "db/rowloop.h"
#include "db/transaction.h"
#include "import/importqueries.h"

namespace {

QString text(const Recordset& row, const char* column)
{
    return StoredText(row.Field(QLatin1String(column)));
}

int number(const Recordset& row, const char* column)
{
    return TextToInt(text(row, column));
}

// A statement for each hundred students: one for each student takes about four times as long.
void addStudents(Recordset& recordset, const QString& connection, int schoolId, const QList<ImportRow>& rows,
                 int& stored)
{
    // A flat list with nine values for each pending student, emptied together with the count after
    // each statement so that placeholders and values stay equal in number.
    QVariantList values;
    int pending = 0;
    const auto insertPending = [&] {
        if (pending == 0)
            return;
        recordset.Open(insertStudentsSql(pending), connection, values);
        stored += pending;
        values.clear();
        pending = 0;
    };
    for (const ImportRow& row : rows) {
        if (row.status != RowStatus::Ready)
            continue;
        const ImportedStudent& student = row.student;
        // The order must match the column list in insertStudentsSql, since values are bound by
        // position.
        values << student.schoolClass.id << schoolId << student.lastName << student.name << student.patronymic
               << student.day << student.month << student.year << student.male;
        if (++pending == StudentsInsertedAtOnce)
            insertPending();
    }
    // Stores what is left over: 250 ready rows make two statements of 100 and this one of 50. With
    // nothing pending it does nothing.
    insertPending();
}

} // namespace

ImportContext schoolImportContext(Recordset& recordset, const QString& connection, int schoolId)
{
    ImportContext context;
    forEachRow(recordset, schoolClassesSql(schoolId), connection, [&context](const Recordset& row) {
        context.classes.append({number(row, "Class_ID"), number(row, "SubClass_ID"), text(row, "ClassName")});
    });
    forEachRow(recordset, schoolStudentsSql(schoolId), connection, [&context](const Recordset& row) {
        // Students with equal keys share one entry, which keeps the class of the last one read.
        context.studentsInSchool.insert(studentKey(text(row, "LastName"), text(row, "Name"), text(row, "ThirdName"),
                                                   number(row, "Day"), number(row, "Month"), number(row, "Year")),
                                        text(row, "SubClass_ID") + text(row, "ClassName"));
    });
    // chosenClass stays empty here; a caller with a class for rows that name none sets it before
    // the check.
    context.today = QDate::currentDate();
    return context;
}

int storeImportedStudents(Recordset& recordset, const QString& connection, int schoolId, const QList<ImportRow>& rows)
{
    int stored = 0;
    inTransaction(recordset, connection, [&] { addStudents(recordset, connection, schoolId, rows, stored); });
    return stored;
}
