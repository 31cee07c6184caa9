// Collects a generated country's school files into SQLite and into PostgreSQL and compares each
// with the bare bulk load of the same rows on the same machine in the same run: one prepared
// INSERT per table in one transaction for SQLite, COPY ... FROM STDIN for PostgreSQL.
//
//   collect_bench [--schools N] [--students N] [--jobs N] [--make-files FOLDER]
//
// With --make-files the school files are only written into the folder, to try the collector on.
// By default 1,400 schools of 300 students, each with results in 15 subjects and 6 semesters.
// The PostgreSQL server is a throwaway one of the bench's own, as the tests start it.

#include "benchfailure.h"
#include "collect/collectedtables.h"
#include "collect/collectrun.h"
#include "collect/targetconnection.h"
#include "db/sqlitehandles.h"
#include "storage/schoolfile.h"
#include "support/postgrescluster.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <thread>
#include <variant>
#include <vector>

namespace {

// Subject and class numbers start at 1 both in the reference tables and in the emitted rows. The
// row total in main is computed from these counts, so it must change along with what emitSchool
// sends.
constexpr int kSubjects = 15;
constexpr int kClasses = 12;
constexpr int kRegions = 10;
// The lists have 6, 7 and 5 entries, which share no factor, so a combination of names returns only
// after 210 consecutive seeds. The strings are literals that live as long as the program, which
// lets the sinks keep bare pointers to them.
const std::array kLastNames {"Պետրոսյան", "Հովհաննիսյան", "Սարգսյան", "Գրիգորյան", "Խաչատրյան", "Վարդանյան"};
const std::array kNames {"Արամ", "Անի", "Նարեկ", "Մարիամ", "Դավիթ", "Լիլիթ", "Տիգրան"};
const std::array kPatronymics {"Գագիկի", "Արմենի", "Սամվելի", "Աշոտի", "Վահանի"};

// The same Country must reach the school files and the bare loads, or the ratio would compare
// different amounts of data.
struct Country
{
    int schools = 1400;
    int students = 300; // per school
};

// The school list, the chosen school and every emitted row take the number from here, so they
// agree: index 23 is school 1023 everywhere.
qint64 schoolId(int index)
{
    return 1000 + index;
}

// Receives a school's rows as the collected tables hold them.
struct RowSink
{
    virtual ~RowSink() = default;
    // The letter is a key of NameOfClasses, from 1 to 4.
    virtual void classRow(qint64 school, qint64 classId, int number, int letter) = 0;
    virtual void studentRow(qint64 school, qint64 studentId, qint64 classId, const char* lastName, const char* name,
                            const char* patronymic, int day, int month, int year, int male)
        = 0;
    virtual void resultRow(qint64 school, qint64 studentId, int subject, const std::array<int, 6>& results) = 0;
};

// Sends one school to the sink: all classes, then each student followed at once by that student's
// results, so a row comes after the rows it refers to. The values depend only on the index and the
// student's position, with no randomness, so repeated passes give identical rows. Class and
// student ids start again at 1 in each school and are unique only together with the school.
void emitSchool(const Country& country, int index, RowSink& sink)
{
    const qint64 school = schoolId(index);
    for (int number = 0; number < kClasses; ++number)
        sink.classRow(school, number + 1, number + 1, number % 4 + 1);
    for (int student = 0; student < country.students; ++student) {
        const qint64 id = student + 1;
        // Spreads the values without a random generator. For index 2 and student 5 the seed is
        // 15843: last name 3, name 2 and patronymic 3 counted from zero, born on day 24 of month 4
        // in 2011, male 1. Days stop at 28, so the date exists in any month.
        const int seed = index * 7919 + student;
        sink.studentRow(school, id, student % kClasses + 1, kLastNames[seed % kLastNames.size()],
                        kNames[seed % kNames.size()], kPatronymics[seed % kPatronymics.size()], seed % 28 + 1,
                        seed % 12 + 1, 2008 + seed % 10, seed % 2);
        for (int subject = 1; subject <= kSubjects; ++subject) {
            std::array<int, 6> results {};
            // Results run from 1 to 10. With seed 15843 and subject 1 the first semester gives
            // 15846 % 10 + 1 = 7 and the second 15851 % 10 + 1 = 2.
            for (int semester = 0; semester < 6; ++semester)
                results[std::size_t(semester)] = (seed + subject * 3 + semester * 5) % 10 + 1;
            sink.resultRow(school, id, subject, results);
        }
    }
}

class Sqlite
{
public:
    explicit Sqlite(const QString& path)
    {
        sqlite3* raw = nullptr;
        if (sqlite3_open(QFile::encodeName(path).constData(), &raw) != SQLITE_OK)
            fail(path + QStringLiteral(": cannot be opened"));
        m_db.reset(raw);
    }
    // Takes several statements separated by semicolons; the first one that fails ends the bench
    // with SQLite's message.
    void exec(const QByteArray& sql)
    {
        if (sqlite3_exec(m_db.get(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(QString::fromUtf8(sqlite3_errmsg(m_db.get())));
    }
    // The tables named in the SQL must already exist, because SQLite resolves them while
    // preparing. The handle returned owns the statement and has to go before the database does.
    SqliteStatementHandle prepare(const char* sql)
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(m_db.get(), sql, -1, &raw, nullptr) != SQLITE_OK)
            fail(QString::fromUtf8(sqlite3_errmsg(m_db.get())));
        return SqliteStatementHandle(raw);
    }
    // Binds the values to the statement's parameters in order and runs it.
    static void insert(const SqliteStatementHandle& statement,
                       std::initializer_list<std::variant<qint64, const char*>> values)
    {
        // SQLite numbers parameters from 1, hence the increment before the first bind.
        int parameter = 0;
        for (const auto& value : values) {
            ++parameter;
            if (const qint64* number = std::get_if<qint64>(&value))
                sqlite3_bind_int64(statement.get(), parameter, *number);
            else
                sqlite3_bind_text(statement.get(), parameter, std::get<const char*>(value), -1, SQLITE_STATIC);
        }
        step(statement.get());
    }
    // An INSERT returns no rows, so success is SQLITE_DONE. The reset makes the statement ready
    // for the next row; the error text is found through the statement's own connection, as this
    // method is static.
    static void step(sqlite3_stmt* statement)
    {
        if (sqlite3_step(statement) != SQLITE_DONE)
            fail(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))));
        sqlite3_reset(statement);
    }

private:
    SqliteHandle m_db;
};

// Rows bound to one prepared INSERT per table: into a school's database as the program keeps
// it, or into the collected tables, which key every row by its school first.
class PreparedSink : public RowSink
{
public:
    enum class Tables { School, Collected };

    // The INSERTs name no columns and so rely on the column order of each schema. The fixed 1 at
    // the end of a class is the single class type that referenceSql adds. A result has eight bound
    // values in a school's database, where the first column gets NULL, and nine in the collected
    // table, which starts with the school.
    PreparedSink(Sqlite& db, Tables tables)
        : m_tables(tables)
        , m_class(db.prepare(tables == Tables::School ? "INSERT INTO Classes VALUES (?, ?, ?, ?, 1)"
                                                      : "INSERT INTO classes VALUES (?, ?, ?, ?, 1)"))
        , m_student(db.prepare(tables == Tables::School ? "INSERT INTO Students VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                                                        : "INSERT INTO students VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        , m_result(db.prepare(tables == Tables::School
                                  ? "INSERT INTO StudentsSubjects VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?)"
                                  : "INSERT INTO results VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"))
    {
    }
    void classRow(qint64 school, qint64 classId, int number, int letter) override
    {
        if (m_tables == Tables::School)
            Sqlite::insert(m_class, {classId, school, number, letter});
        else
            Sqlite::insert(m_class, {school, classId, number, letter});
    }
    void studentRow(qint64 school, qint64 id, qint64 classId, const char* lastName, const char* name,
                    const char* patronymic, int day, int month, int year, int male) override
    {
        if (m_tables == Tables::School)
            Sqlite::insert(m_student, {id, classId, school, lastName, name, patronymic, day, month, year, male});
        else
            Sqlite::insert(m_student, {school, id, classId, lastName, name, patronymic, day, month, year, male});
    }
    // The school's own result row carries no school number; the collected one needs it because
    // student ids repeat between schools.
    void resultRow(qint64 school, qint64 studentId, int subject, const std::array<int, 6>& r) override
    {
        if (m_tables == Tables::School)
            Sqlite::insert(m_result, {studentId, subject, r[0], r[1], r[2], r[3], r[4], r[5]});
        else
            Sqlite::insert(m_result, {school, studentId, subject, r[0], r[1], r[2], r[3], r[4], r[5]});
    }

private:
    // Chosen together with the SQL in the constructor; the two must agree, or values would be
    // bound in the wrong order.
    const Tables m_tables;
    SqliteStatementHandle m_class;
    SqliteStatementHandle m_student;
    SqliteStatementHandle m_result;
};

// Builds the lookup rows of one school file. Each file lists all schools of the country, and only
// the last row, in Sel, differs between files: index 23 selects region 4 and school 1023.
QByteArray referenceSql(const Country& country, int index)
{
    QByteArray sql = "INSERT INTO States VALUES (1, 'Երևան');";
    for (int region = 1; region <= kRegions; ++region)
        sql += "INSERT INTO Regions VALUES (" + QByteArray::number(region) + ", 1, 'Տարածք "
            + QByteArray::number(region) + "');";
    // The region formula is the same as in the Sel row below, so the chosen school lies in the
    // chosen region.
    for (int other = 0; other < country.schools; ++other)
        sql += "INSERT INTO Schools (School_ID, Region_ID, SchoolName) VALUES (" + QByteArray::number(schoolId(other))
            + ", " + QByteArray::number(other % kRegions + 1) + ", 'Դպրոց " + QByteArray::number(schoolId(other))
            + "');";
    for (int subject = 1; subject <= kSubjects; ++subject)
        sql += "INSERT INTO Subjects VALUES (" + QByteArray::number(subject) + ", 'Առարկա "
            + QByteArray::number(subject) + "', 1, 12);";
    // Six semesters and four class letters match the six results and the letters 1 to 4 that
    // emitSchool produces.
    sql += "INSERT INTO Semester VALUES (1, 'I'), (2, 'II'), (3, 'III'), (4, 'IV'), (5, 'V'), (6, 'VI');"
           "INSERT INTO NameOfClasses VALUES (1, 'Ա'), (2, 'Բ'), (3, 'Գ'), (4, 'Դ');"
           "INSERT INTO TypeOfClasses VALUES (1, 'Ընդհանուր');"
           "INSERT INTO Sel VALUES (0, 1, "
        + QByteArray::number(index % kRegions + 1) + ", " + QByteArray::number(schoolId(index)) + ");";
    return sql;
}

// Workers share the schools among themselves, each building a database in its own work file and
// packing it into the school's file. The returned paths are in index order, whichever worker
// finishes first.
QStringList makeSchoolFiles(const Country& country, const QString& folder, int jobs)
{
    QFile schemaFile(QStringLiteral(PELORIN_SCHEMA_FILE));
    if (!schemaFile.open(QIODevice::ReadOnly))
        fail(schemaFile.fileName() + QStringLiteral(": ") + schemaFile.errorString());
    const QByteArray schema = schemaFile.readAll();
    // The list is complete before a worker starts, since the workers index into it without a lock.
    QStringList files;
    for (int index = 0; index < country.schools; ++index)
        files.append(QStringLiteral("%1/school-%2.dprc").arg(folder).arg(index));
    // Each increment hands out a different index, so no school is made twice and a fast worker
    // simply takes more. With three jobs the first indexes taken are 0, 1 and 2, in any order.
    std::atomic<int> next = 0;
    std::vector<std::jthread> workers;
    for (int worker = 0; worker < jobs; ++worker) {
        // The worker number is captured by value because the loop changes it while threads run;
        // everything else is shared by reference and must outlive the threads.
        workers.emplace_back([&, worker] {
            const QString database = QStringLiteral("%1/work-%2.db").arg(folder).arg(worker);
            const QString archive = QStringLiteral("%1/work-%2.zip").arg(folder).arg(worker);
            for (int index = next++; index < country.schools; index = next++) {
                // The schema creates its tables from nothing, so the database of the previous
                // school has to go first.
                QFile::remove(database);
                {
                    // The inner block closes the database before it is packed. The sink is
                    // declared after it and is destroyed first, releasing its statements.
                    Sqlite db(database);
                    db.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;" + schema + "BEGIN;"
                            + referenceSql(country, index));
                    PreparedSink sink(db, PreparedSink::Tables::School);
                    emitSchool(country, index, sink);
                    db.exec("COMMIT");
                }
                if (const SchoolFileResult packed = PackDatabase(database, archive, files[index]); !packed)
                    fail(files[index] + QStringLiteral(": ") + packed.detail);
            }
            QFile::remove(database);
        });
    }
    // Destroying a jthread joins it. This must happen before the return, which may move the list
    // away while workers still read paths from it.
    workers.clear();
    return files;
}

// The collected tables, made by the collector's own statements, for the bare loads.
void createTables(TargetConnection& target)
{
    for (const CollectedTable& table : schoolTables())
        target.execute(table.createSql());
}

// COPY text of one table's rows, sent as it grows.
class CopySink : public RowSink
{
public:
    // The table is 0 for classes, 1 for students and 2 for results. A connection copies into one
    // table at a time while emitSchool mixes all three, so each sink keeps the rows of its own
    // table and drops the others.
    CopySink(PGconn* connection, int table)
        : m_connection(connection)
        , m_table(table)
    {
    }
    void classRow(qint64 school, qint64 classId, int number, int letter) override
    {
        if (m_table == 0)
            line({school, classId, number, letter, 1});
    }
    void studentRow(qint64 school, qint64 id, qint64 classId, const char* lastName, const char* name,
                    const char* patronymic, int day, int month, int year, int male) override
    {
        if (m_table != 1)
            return;
        // The names go in unescaped, which holds only while they contain no tab, line break or
        // backslash. The numbers that follow are added as a continued line, so a tab precedes the
        // day.
        m_data += QByteArray::number(school) + '\t' + QByteArray::number(id) + '\t' + QByteArray::number(classId) + '\t'
            + lastName + '\t' + name + '\t' + patronymic;
        line({day, month, year, male}, true);
    }
    void resultRow(qint64 school, qint64 studentId, int subject, const std::array<int, 6>& results) override
    {
        if (m_table == 2)
            line({school, studentId, subject, results[0], results[1], results[2], results[3], results[4], results[5]});
    }
    // Has to be called once more after the last row, before the copy is ended, or the rows still
    // buffered would be lost. An empty buffer sends nothing.
    void flush()
    {
        if (!m_data.isEmpty() && PQputCopyData(m_connection, m_data.constData(), int(m_data.size())) != 1)
            fail(QString::fromUtf8(PQerrorMessage(m_connection)));
        m_data.clear();
    }

private:
    // Ends the row and sends the buffer once it passes 256 KiB. The buffer therefore stays little
    // larger than that, and its size fits the int that libpq takes.
    void line(std::initializer_list<qint64> values, bool continued = false)
    {
        bool first = !continued;
        for (const qint64 value : values) {
            if (!first)
                m_data += '\t';
            first = false;
            m_data += QByteArray::number(value);
        }
        m_data += '\n';
        if (m_data.size() > 256 * 1024)
            flush();
    }

    // Borrowed, not owned; it must already be in copy mode when rows are sent.
    PGconn* m_connection;
    int m_table;
    QByteArray m_data;
};

double seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The clock covers opening the target, collecting and releasing the connection, whereas the bare
// loads open their connections and create their tables before timing starts.
double collectInto(const QString& target, const QStringList& files, int jobs)
{
    return seconds([&] {
        try {
            const std::unique_ptr<TargetConnection> connection = openTarget(target);
            for (const FileReport& report : collectSchoolFiles(*connection, files, jobs, {})) {
                // One file that was not collected ends the bench, since a time for fewer rows
                // could not be compared with the bare load.
                if (report.outcome != QLatin1String("collected"))
                    fail(report.facts.path + QStringLiteral(": ") + report.outcome + QLatin1Char(' ') + report.reason);
            }
        } catch (const TargetError& error) {
            fail(error.text);
        }
    });
}

double bareSqliteLoad(const Country& country, const QString& path)
{
    try {
        // The connection lives only inside the try block, so it is released before the same file
        // is opened again for the load.
        const std::unique_ptr<TargetConnection> connection = openTarget(path);
        createTables(*connection);
    } catch (const TargetError& error) {
        fail(error.text);
    }
    Sqlite db(path);
    return seconds([&] {
        // Without one surrounding transaction SQLite would commit each row by itself. The COMMIT
        // is inside the timed part, so the cost of making the rows durable counts.
        db.exec("BEGIN");
        PreparedSink sink(db, PreparedSink::Tables::Collected);
        for (int index = 0; index < country.schools; ++index)
            emitSchool(country, index, sink);
        db.exec("COMMIT");
    });
}

double barePostgresLoad(const Country& country, const QString& uri)
{
    try {
        const std::unique_ptr<TargetConnection> connection = openTarget(uri);
        createTables(*connection);
    } catch (const TargetError& error) {
        fail(error.text);
    }
    // PQconnectdb returns an object even when connecting fails; it holds the error text and still
    // needs PQfinish, which the deleter calls.
    const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(uri.toUtf8().constData()), &PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK)
        fail(QString::fromUtf8(PQerrorMessage(connection.get())));
    const auto run = [&](const char* sql, ExecStatusType expected) {
        PGresult* result = PQexec(connection.get(), sql);
        // The status is read before the result is cleared. The error message belongs to the
        // connection and can still be read afterwards.
        const bool ok = PQresultStatus(result) == expected;
        PQclear(result);
        if (!ok)
            fail(QString::fromUtf8(PQerrorMessage(connection.get())));
    };
    return seconds([&] {
        run("BEGIN", PGRES_COMMAND_OK);
        const std::array copies {"COPY classes FROM STDIN", "COPY students FROM STDIN", "COPY results FROM STDIN"};
        // The country is generated three times, once for each table, and that work is part of the
        // measured time.
        for (int table = 0; table < 3; ++table) {
            run(copies[std::size_t(table)], PGRES_COPY_IN);
            CopySink sink(connection.get(), table);
            for (int index = 0; index < country.schools; ++index)
                emitSchool(country, index, sink);
            sink.flush();
            // A null message ends the copy normally; a text here would make the server abort it.
            if (PQputCopyEnd(connection.get(), nullptr) != 1)
                fail(QString::fromUtf8(PQerrorMessage(connection.get())));
            // Errors in the copied rows show up in these results. They must be read until null,
            // because the connection accepts no new command before that.
            while (PGresult* result = PQgetResult(connection.get())) {
                const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
                PQclear(result);
                if (!ok)
                    fail(QString::fromUtf8(PQerrorMessage(connection.get())));
            }
        }
        run("COMMIT", PGRES_COMMAND_OK);
    });
}

// The ratio is the collector's time over the bare time, so 2.00 means twice as slow. For 1,400
// files and 6,736,800 rows, 20 s against 10 s prints 70 files/s, 336840 and 673680 rows/s.
void printRow(const char* target, int files, qint64 rows, double collect, double bare)
{
    std::printf("%-10s  %8.1f  %9.0f  %11.0f  %8.1f  %11.0f  %5.2f\n", target, collect, files / collect, rows / collect,
                bare, rows / bare, collect / bare);
}

} // namespace

int main(int argc, char* argv[])
{
    // As the collector itself runs; the bare loads share the setting.
    leaveMemoryUncounted();
    const QCoreApplication application(argc, argv);
    Country country;
    // At least one job is needed: with none, makeSchoolFiles would return paths of files that
    // nobody wrote.
    int jobs = qMax(1, QThread::idealThreadCount());
    QString filesOnly;
    const QStringList arguments = QCoreApplication::arguments();
    // Options come in pairs of name and value. An option left without its value, as in "--schools
    // 20 --jobs", reaches the usage message.
    for (qsizetype i = 1; i < arguments.size(); i += 2) {
        if (i + 1 == arguments.size())
            fail(QStringLiteral("usage: collect_bench [--schools N] [--students N] [--jobs N] [--make-files FOLDER]"));
        if (arguments[i] == QLatin1String("--make-files")) {
            filesOnly = arguments[i + 1];
            continue;
        }
        // toInt gives 0 for text that is not a number, so the one check below refuses words, zero
        // and negative numbers alike.
        const int value = arguments[i + 1].toInt();
        if (value < 1)
            fail(QStringLiteral("not a positive number: ") + arguments[i + 1]);
        if (arguments[i] == QLatin1String("--schools"))
            country.schools = value;
        else if (arguments[i] == QLatin1String("--students"))
            country.students = value;
        else if (arguments[i] == QLatin1String("--jobs"))
            jobs = value;
        else
            fail(QStringLiteral("unknown option ") + arguments[i]);
    }

    // Leaves before a PostgreSQL server is started; the files stay in the given folder.
    if (!filesOnly.isEmpty()) {
        if (!QDir().mkpath(filesOnly))
            fail(filesOnly + QStringLiteral(": the folder cannot be made"));
        makeSchoolFiles(country, filesOnly, jobs);
        return 0;
    }
    // Holds the school files and both SQLite targets, and is deleted with its contents when main
    // returns.
    QTemporaryDir folder;
    PostgresCluster cluster;
    if (!cluster.isRunning())
        fail(QStringLiteral("PostgreSQL did not start: ") + cluster.failure());
    // Two databases, because the collector and the bare load create the same tables and each has
    // to start empty.
    for (const char* database : {"collected", "bare"}) {
        if (!cluster.psql(QStringLiteral("CREATE DATABASE ") + QString::fromLatin1(database)))
            fail(cluster.failure());
    }

    std::printf("%d schools of %d students, %d subjects, 6 semesters; %d jobs\n", country.schools, country.students,
                kSubjects, jobs);
    QStringList files;
    // Making the files is timed apart and enters neither side of the comparison.
    const double made = seconds([&] { files = makeSchoolFiles(country, folder.path(), jobs); });
    std::printf("school files made in %.1f s\n\n", made);
    // By default 1400 * (12 + 300 * 16) = 6,736,800: each student counts once and once more for
    // each subject. The lookup rows are left out. The cast makes the outer product 64-bit.
    const qint64 rows = qint64(country.schools) * (kClasses + country.students * (1 + kSubjects));

    std::printf("%-10s  %8s  %9s  %11s  %8s  %11s  %5s\n", "target", "collect", "files/s", "rows/s", "bare", "rows/s",
                "ratio");
    // The loads run one after another so that they do not compete for the machine, and both
    // targets collect the same files.
    const double sqliteCollect = collectInto(folder.filePath(QStringLiteral("collected.sqlite")), files, jobs);
    const double sqliteBare = bareSqliteLoad(country, folder.filePath(QStringLiteral("bare.sqlite")));
    printRow("SQLite", country.schools, rows, sqliteCollect, sqliteBare);
    const double postgresCollect = collectInto(cluster.uri(QStringLiteral("collected")), files, jobs);
    const double postgresBare = barePostgresLoad(country, cluster.uri(QStringLiteral("bare")));
    printRow("PostgreSQL", country.schools, rows, postgresCollect, postgresBare);
    std::printf("\n%lld rows of classes, students and results; times in seconds\n", rows);
    return 0;
}
