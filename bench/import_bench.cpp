// Times the import of a 2,000-row sheet: reading and checking it (CSV and XLSX, the XLSX written
// by our own export), and storing its students in one transaction.
//
//   import_bench [repetitions]
//
// Each step runs the given number of times (20 by default); the median and the slowest run are
// reported in milliseconds, beside the targets (read and checked under 200 ms, stored under
// 100 ms). The store ends with the database's commit, so its time depends on how fast the disk
// of the working folder syncs (set TMPDIR to choose the disk).

#include "db/connectionstring.h"
#include "db/recordset.h"
#include "db/schoolschema.h"
#include "import/importstore.h"
#include "reports/csvexport.h"
#include "reports/xlsxexport.h"
#include "spreadsheet/spreadsheetfile.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRows = 2000;
constexpr int kSchoolId = 10101;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "import_bench: %s\n", qPrintable(what));
    std::exit(1);
}

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char* what, QList<double> times, double target)
{
    std::sort(times.begin(), times.end());
    std::printf("%-32s median %7.2f ms   slowest %7.2f ms   (target %3.0f ms)\n", what, times[times.size() / 2],
                times.back(), target);
}

// A name from the Armenian capitals and small letters, different for every number.
QString nameOf(int number, int length)
{
    QString name(1, QChar(0x0531 + number % 38));
    for (int i = 1; i < length; ++i) {
        number /= 38;
        name += QChar(0x0561 + number % 38);
    }
    return name;
}

ReportTable sheetOfStudents()
{
    ReportTable table;
    table.columns = {QStringLiteral("№"),         QStringLiteral("Ազգանուն"), QStringLiteral("Անուն"),
                     QStringLiteral("Հայրանուն"), QStringLiteral("Սեռ"),      QStringLiteral("Ծննդյան ամսաթիվ"),
                     QStringLiteral("Դասարան")};
    for (int row = 0; row < kRows; ++row) {
        const QString lastName = nameOf(row, 6) + QStringLiteral("յան");
        const QString patronymic = nameOf(row * 13 + 5, 5) + QStringLiteral("ի");
        table.rows.append(QVariantList {qlonglong(row + 1), lastName, nameOf(row * 7 + 3, 4), patronymic,
                                        row % 2 ? QStringLiteral("արական") : QStringLiteral("իգական"),
                                        QDate(2014, 1, 1).addDays(row % 700), QStringLiteral("%1Ա").arg(5 + row % 3)});
    }
    return table;
}

QList<ImportRow> readAndCheck(const QString& path, const QString& connection)
{
    const SpreadsheetFile read = readSpreadsheetFile(path);
    if (!read.book.ok() || read.book.sheets.isEmpty())
        fail(path + QStringLiteral(": ") + read.book.refusal);
    const Sheet& sheet = read.book.sheets.front();
    Recordset recordset;
    ImportContext context = schoolImportContext(recordset, connection, kSchoolId);
    context.today = QDate(2026, 12, 16);
    return checkImportRows(sheet, fieldsOfHeaders(sheet.rows.front().cells), context);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    const QTemporaryDir work;
    g_szWorkDir = work.path();
    if (!OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema))
        fail(QStringLiteral("the template school file cannot be opened"));
    const QString connection = connectionStringFor(workingDatabasePath());
    Recordset recordset;
    recordset.Open(QStringLiteral("UPDATE Sel SET ID = %1").arg(kSchoolId), connection);
    recordset.Open(QStringLiteral("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES "
                                  "(%1, 5, 1, 1), (%1, 6, 1, 1), (%1, 7, 1, 1)")
                       .arg(kSchoolId),
                   connection);

    const ReportTable table = sheetOfStudents();
    const QString csv = QDir(work.path()).filePath(QStringLiteral("students.csv"));
    const QString xlsx = QDir(work.path()).filePath(QStringLiteral("students.xlsx"));
    if (const QString failure = writeCsv(table, csv); !failure.isEmpty())
        fail(failure);
    if (const QString failure = writeXlsx(table, xlsx); !failure.isEmpty())
        fail(failure);

    QList<double> readCsvTimes, readXlsxTimes, storeTimes;
    QList<ImportRow> rows;
    for (int run = 0; run < repetitions; ++run) {
        readCsvTimes << millisecondsOf([&] { rows = readAndCheck(csv, connection); });
        readXlsxTimes << millisecondsOf([&] { rows = readAndCheck(xlsx, connection); });
        const auto ready = std::count_if(rows.cbegin(), rows.cend(),
                                         [](const ImportRow& row) { return row.status == RowStatus::Ready; });
        if (ready != kRows)
            fail(QStringLiteral("%1 of %2 rows ready: %3").arg(ready).arg(kRows).arg(rows.front().reason));
        storeTimes << millisecondsOf([&] { storeImportedStudents(recordset, connection, kSchoolId, rows); });
        recordset.Open(QStringLiteral("DELETE FROM Students"), connection);
    }
    std::printf("%d rows, %d repetitions\n", kRows, repetitions);
    report("CSV read and checked", readCsvTimes, 200);
    report("XLSX read and checked", readXlsxTimes, 200);
    report("stored in one transaction", storeTimes, 100);
    return 0;
}
