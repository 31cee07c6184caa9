/*
 * Fills an SQLite database with made-up school data and wraps the sqlite3 calls this takes,
 * turning errors from opening, preparing and running into std::runtime_error. create() builds a
 * file from a schema: the reference rows first, since schools and classes use their numbers, then
 * whole schools until the file is large enough. addClassesAndStudents() can also fill a database
 * that has its reference rows already. A Statement borrows the connection, so it must be destroyed
 * before its Database. One random generator is passed down by reference, so the same seed and
 * order of calls give the same data.
 */
#pragma once

#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <array>
#include <sqlite3.h>
#include <stdexcept>

// A school database as the program keeps it: 48 classes, 1,500 students, 25 subjects with six
// results each. Further schools of the same size are added until the file reaches a size.
namespace largeschool {

constexpr int kClasses = 48;
constexpr int kStudents = 1500;
constexpr int kSubjects = 25;

// Owns the connection; a copy would close the same handle twice.
class Database
{
public:
    explicit Database(const QString& path)
    {
        if (sqlite3_open(QFile::encodeName(path).constData(), &m_db) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    ~Database() { sqlite3_close(m_db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Takes several statements at once and stops at the first that fails. Those before it keep
    // their effect, within the open transaction if there is one.
    void exec(const QByteArray& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            // Copied before the message is freed, because the exception outlives it.
            const std::string text = message ? message : "SQL failed";
            sqlite3_free(message);
            throw std::runtime_error(text);
        }
    }
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// A prepared statement for repeated use: bind() returns the statement so that calls chain, and
// run() resets it for the next row. Parameters count from 1, and a reset keeps their values, so
// one that is not bound again repeats the last row's value.
class Statement
{
public:
    Statement(const Database& db, const char* sql)
    {
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &m_statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db.handle()));
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, qint64 value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    Statement& bind(int index, const char* text)
    {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must outlive
        // the run. The names and literals bound in this header live as long as the program.
        sqlite3_bind_text(m_statement, index, text, -1, SQLITE_STATIC);
        return *this;
    }
    void run()
    {
        // A statement that returns a row gives SQLITE_ROW and would throw here, so run() suits
        // inserts, not queries.
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
        sqlite3_reset(m_statement);
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

inline const std::array kLastNames {"Պետրոսյան", "Հովհաննիսյան",  "Սարգսյան",   "Գրիգորյան",  "Խաչատրյան", "Վարդանյան",
                                    "Մկրտչյան",  "Հարությունյան", "Աբրահամյան", "Կարապետյան", "Մանուկյան", "Ղազարյան"};
inline const std::array kNames {"Արամ",   "Անի",    "Նարեկ", "Մարիամ", "Դավիթ", "Լիլիթ",
                                "Տիգրան", "Անահիտ", "Գոռ",   "Սոնա",   "Արմեն", "Նունե"};
inline const std::array kThirdNames {"Գագիկի", "Արմենի", "Սամվելի", "Աշոտի", "Վահանի", "Կարենի", "Սուրենի", "Արթուրի"};

// The bound is exclusive, so each entry can be drawn; the list must not be empty.
template<typename List> const char* pick(QRandomGenerator& random, const List& list)
{
    return list[random.bounded(int(list.size()))];
}

// Expects the schema's tables to be empty, as the ids are fixed. The four class names and eight
// class types cover the numbers that addClassesAndStudents() computes, and region 1 is the one
// addSchool() uses.
inline void addReferenceTables(Database& db)
{
    db.exec("INSERT INTO States VALUES (1, 'Երևան');"
            "INSERT INTO Regions VALUES (1, 1, 'Կենտրոն');"
            "INSERT INTO Semester VALUES (1, 'I'), (2, 'II'), (3, 'III'), (4, 'IV'), (5, 'V'), (6, 'VI');"
            "INSERT INTO Sel VALUES (1, 1, 1, 1);");
    Statement subject(db, "INSERT INTO Subjects VALUES (?, ?, 1, 12)");
    for (int id = 1; id <= kSubjects; ++id)
        subject.bind(1, id).bind(2, "Առարկա").run();
    Statement className(db, "INSERT INTO NameOfClasses VALUES (?, ?)");
    for (int id = 1; id <= 4; ++id)
        className.bind(1, id).bind(2, "Ա").run();
    Statement classType(db, "INSERT INTO TypeOfClasses VALUES (?, ?)");
    for (int id = 1; id <= 8; ++id)
        classType.bind(1, id).bind(2, "Ընդհանուր").run();
}

// The classes and students of one school, with every student's results: 31 or 32 students in
// each class. Classes below number 10 have type 1, as the class editor stores them.
inline void addClassesAndStudents(Database& db, int schoolId, QRandomGenerator& random)
{
    Statement schoolClass(db,
                          "INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) "
                          "VALUES (?, ?, ?, ?)");
    Statement student(db,
                      "INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, "
                      "Year, Sex) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Statement results(db,
                      "INSERT INTO StudentsSubjects (Student_ID, Subject_ID, Result1, Result2, Result3, "
                      "Result4, Result5, Result6) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (int number = 0; number < kClasses; ++number) {
        const int grade = number / 4 + 1;
        // Four classes to a grade: number 37 gives grade 10, class name 2 and type 37 % 8 + 1 = 6.
        schoolClass.bind(1, schoolId).bind(2, grade).bind(3, number % 4 + 1).bind(4, grade >= 10 ? number % 8 + 1 : 1);
        schoolClass.run();
    }
    // The last rowid belongs to the 48th class, so the first is 47 below it: 96 gives 49. This
    // needs the class ids to be consecutive and no other insert in between.
    const sqlite3_int64 classBase = sqlite3_last_insert_rowid(db.handle()) - kClasses + 1;
    for (int index = 0; index < kStudents; ++index) {
        // Deals the students out in turn: 1500 = 31 * 48 + 12, so the first 12 classes get 32 and
        // the others 31.
        student.bind(1, classBase + index % kClasses).bind(2, schoolId);
        student.bind(3, pick(random, kLastNames)).bind(4, pick(random, kNames)).bind(5, pick(random, kThirdNames));
        // Upper bounds are exclusive: days 1 to 28, which every month has, months 1 to 12, years
        // 2005 to 2018.
        student.bind(6, random.bounded(1, 29)).bind(7, random.bounded(1, 13)).bind(8, random.bounded(2005, 2019));
        student.bind(9, random.bounded(2));
        student.run();
        const sqlite3_int64 studentId = sqlite3_last_insert_rowid(db.handle());
        for (int subject = 1; subject <= kSubjects; ++subject) {
            results.bind(1, studentId).bind(2, subject);
            for (int semester = 0; semester < 6; ++semester)
                results.bind(3 + semester, random.bounded(1, 11));
            results.run();
        }
    }
}

inline void addSchool(Database& db, int schoolId, QRandomGenerator& random)
{
    Statement school(db, "INSERT INTO Schools (School_ID, Region_ID, SchoolName) VALUES (?, 1, 'Դպրոց')");
    school.bind(1, schoolId).run();
    addClassesAndStudents(db, schoolId, random);
}

// Returns the number of schools written.
inline int create(const QString& path, qint64 minimumBytes, const QByteArray& schema)
{
    // An old file would already hold the tables that the schema creates.
    QFile::remove(path);
    Database db(path);
    // Trades crash safety for speed; a file left broken is simply made anew by the next call.
    db.exec("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;");
    db.exec(schema);
    db.exec("BEGIN");
    addReferenceTables(db);
    QRandomGenerator random(20240901);
    int schools = 0;
    do {
        addSchool(db, ++schools, random);
        // Committing after each school writes its pages to the file, so that the size tested below
        // counts them. The test comes last, so even a minimum of 0 gives one school.
        db.exec("COMMIT; BEGIN");
    } while (QFile(path).size() < minimumBytes);
    // Ends the empty transaction that the last round opened.
    db.exec("COMMIT");
    return schools;
}

} // namespace largeschool
