#include "db/databaseerror.h"
#include "db/recordset.h"
#include "db/schooldatabase.h"
#include "import/importstore.h"

#include <QTest>

namespace {

ImportRow readyRow(const char* name, int classId, int grade)
{
    ImportRow row;
    row.status = RowStatus::Ready;
    row.student
        = {QStringLiteral("Սարգսյան"),           QString::fromUtf8(name), QStringLiteral("Արամի"), 5, 3, 2015, false,
           {classId, grade, QStringLiteral("Գ")}};
    return row;
}

const QString newStudents = QStringLiteral(
    "SELECT Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex FROM Students WHERE Student_ID > 8 "
    "ORDER BY Student_ID");

} // namespace

// The school as the import sees it, and the ready rows stored all together or not at all.
class TestImportStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contextOfSchool()
    {
        SchoolDatabase database;
        QVERIFY(database.create());
        Recordset recordset;
        const ImportContext context = schoolImportContext(recordset, database.connection(), 37);
        QStringList classes;
        for (const SchoolClass& schoolClass : context.classes)
            classes << QString::number(schoolClass.id) + QLatin1Char(':') + schoolClass.label();
        // Class 13 has no name the school knows, so no row can name it.
        QCOMPARE(classes, (QStringList {"8:2Ա", "12:5Գ", "9:10Ա", "7:10Բ"}));
        QCOMPARE(context.studentsInSchool.size(), 4);
        QCOMPARE(context.studentsInSchool.value(studentKey(QStringLiteral("Վարդանյան"), QStringLiteral("Գոռ"),
                                                           QStringLiteral("Տիգրանի"), 9, 9, 2010)),
                 QStringLiteral("5Գ"));
    }

    void readyRowsStored()
    {
        SchoolDatabase database;
        QVERIFY(database.create());
        ImportRow refused = readyRow("Լուսինե", 12, 5);
        refused.status = RowStatus::Refused;
        ImportRow inSchool = readyRow("Նարե", 12, 5);
        inSchool.status = RowStatus::InSchool;
        ImportRow male = readyRow("Դավիթ", 7, 10);
        male.student.male = true;
        Recordset recordset;
        QCOMPARE(storeImportedStudents(recordset, database.connection(), 37,
                                       {readyRow("Անի", 12, 5), refused, inSchool, male}),
                 2);
        QCOMPARE(database.rows(newStudents),
                 (QStringList {"12|37|Սարգսյան|Անի|Արամի|5|3|2015|0", "7|37|Սարգսյան|Դավիթ|Արամի|5|3|2015|1"}));
        // The transaction is over: the next statement runs on its own.
        recordset.Open(QStringLiteral("BEGIN"), database.connection());
        recordset.Open(QStringLiteral("ROLLBACK"), database.connection());
    }

    // A row that cannot be stored takes back the rows stored before it, in earlier statements too.
    void failureStoresNothing()
    {
        SchoolDatabase database;
        QVERIFY(database.create());
        QList<ImportRow> rows;
        for (int row = 0; row < 150; ++row)
            rows.append(readyRow("Անի", 12, 5));
        rows[120].student.schoolClass.id = 999;
        Recordset recordset;
        bool thrown = false;
        try {
            storeImportedStudents(recordset, database.connection(), 37, rows);
        } catch (const DatabaseError&) {
            thrown = true;
        }
        QVERIFY(thrown);
        QCOMPARE(database.rows(newStudents), QStringList {});
        // Nothing is left open: a store afterwards succeeds.
        QCOMPARE(storeImportedStudents(recordset, database.connection(), 37, rows.mid(0, 101)), 101);
        QCOMPARE(database.rows(newStudents).size(), 101);
    }
};

QTEST_MAIN(TestImportStore)
#include "tst_importstore.moc"
