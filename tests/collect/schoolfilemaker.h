#pragma once

#include "storage/schoolfile.h"
#include "support/sqlitefile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

// School files for the collector's tests: a small country of two regions and five schools
// (101 to 105), three subjects and two semesters, and one school's classes and students.
namespace schoolfiles {

constexpr int kSubjects = 3;

struct Sample
{
    qint64 schoolId = 101;
    // Begins every student's last name, so that a test sees which file a row came from.
    QString version = QStringLiteral("v1");
    int classes = 2;
    int studentsPerClass = 3;
    int firstStudentId = 1;
    QDateTime modified = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    QString schoolName; // the school's name in the file's reference rows, when not the usual one
    QString lastNameSuffix; // added to every last name
    QString plantedSql; // run on the finished database with NOT NULL unchecked, as another tool might
    int students() const { return classes * studentsPerClass; }
    int results() const { return students() * kSubjects; }
};

inline Sample sample(qint64 schoolId, const QString& version = QStringLiteral("v1"), int classes = 2,
                     int studentsPerClass = 3, int firstStudentId = 1)
{
    Sample made;
    made.schoolId = schoolId;
    made.version = version;
    made.classes = classes;
    made.studentsPerClass = studentsPerClass;
    made.firstStudentId = firstStudentId;
    return made;
}

inline QString schoolName(qint64 schoolId)
{
    return QStringLiteral("Դպրոց №%1").arg(schoolId);
}

inline QString referenceSql(const Sample& sample)
{
    QString sql
        = QStringLiteral("INSERT INTO States VALUES (1, 'Երևան');"
                         "INSERT INTO Regions VALUES (1, 1, 'Կենտրոն'), (2, 1, 'Արաբկիր');"
                         "INSERT INTO Subjects VALUES (1, 'Մայրենի', 1, 4), (2, 'Մաթեմատիկա', 1, 12), (3, 'Երգ', 1, 6);"
                         "INSERT INTO Semester VALUES (1, 'I կիսամյակ'), (2, 'II կիսամյակ');"
                         "INSERT INTO NameOfClasses VALUES (1, 'Ա'), (2, 'Բ');"
                         "INSERT INTO TypeOfClasses VALUES (1, 'Ընդհանուր');");
    for (qint64 id = 101; id <= 105; ++id) {
        const QString name = id == sample.schoolId && !sample.schoolName.isEmpty() ? sample.schoolName : schoolName(id);
        sql += QStringLiteral("INSERT INTO Schools (School_ID, Region_ID, SchoolName, SchoolAddress) "
                              "VALUES (%1, %2, '%3', 'Հասցե %4');")
                   .arg(id)
                   .arg(id <= 103 ? 1 : 2)
                   .arg(name, sample.version);
    }
    sql += QStringLiteral("INSERT INTO Sel VALUES (0, 1, 1, %1);").arg(sample.schoolId);
    return sql;
}

// Runs sql on the database with its NOT NULL constraints lifted, then declares them again, so
// that the file's schema reads as the program's while its rows hold what sql left in them.
inline bool plant(const QString& databasePath, const QString& sql)
{
    const QStringList steps {
        QStringLiteral("CREATE TABLE planted_kept AS SELECT name, sql FROM sqlite_master WHERE type = 'table';"
                       "PRAGMA writable_schema = ON;"
                       "UPDATE sqlite_master SET sql = replace(sql, ' NOT NULL', '') WHERE type = 'table';"),
        sql,
        QStringLiteral("PRAGMA writable_schema = ON;"
                       "UPDATE sqlite_master SET sql = (SELECT k.sql FROM planted_kept k WHERE k.name = "
                       "sqlite_master.name) WHERE name IN (SELECT name FROM planted_kept);"),
        QStringLiteral("DROP TABLE planted_kept;")};
    // Each step on a connection of its own, which reads the schema as the step before left it.
    for (const QString& step : steps) {
        SqliteFile db(databasePath);
        if (!db.execute(step)) {
            qWarning("%s", qPrintable(db.error()));
            return false;
        }
    }
    return true;
}

// The database of the sample at databasePath.
inline bool makeDatabase(const QString& databasePath, const Sample& sample)
{
    QFile schema(QStringLiteral(PELORIN_SOURCE_DIR "/src/res/template/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        return false;
    SqliteFile db(databasePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db.execute(QString::fromUtf8(schema.readAll()) + QStringLiteral("BEGIN;") + referenceSql(sample)))
        return false;
    int studentId = sample.firstStudentId;
    QString sql;
    for (int number = 1; number <= sample.classes; ++number) {
        const int classId = int(sample.schoolId % 100) * 1000 + number;
        sql += QStringLiteral("INSERT INTO Classes VALUES (%1, %2, %3, %4, 1);")
                   .arg(classId)
                   .arg(sample.schoolId)
                   .arg(number)
                   .arg(number % 2 + 1);
        for (int n = 0; n < sample.studentsPerClass; ++n, ++studentId) {
            sql += QStringLiteral(
                       "INSERT INTO Students VALUES (%1, %2, %3, ?1 || '-%4', 'Անի', 'Արամի', 3, 4, 2012, %5);")
                       .arg(studentId)
                       .arg(classId)
                       .arg(sample.schoolId)
                       .arg(studentId)
                       .arg(studentId % 2);
            for (int subject = 1; subject <= kSubjects; ++subject)
                sql += QStringLiteral("INSERT INTO StudentsSubjects VALUES (NULL, %1, %2, %3, %4, 0, 0, 0, 0);")
                           .arg(studentId)
                           .arg(subject)
                           .arg(subject + 4)
                           .arg(studentId % 10 + 1);
        }
    }
    // The last names may hold any text; they are bound, not spliced.
    const QString lastName = sample.version + sample.lastNameSuffix;
    QString quoted = lastName;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    sql.replace(QStringLiteral("?1"), QLatin1Char('\'') + quoted + QLatin1Char('\''));
    return db.execute(sql + QStringLiteral("COMMIT;"))
        && (sample.plantedSql.isEmpty() || plant(databasePath, sample.plantedSql));
}

// Writes the school file of the sample at path with the sample's modification time; empty on success.
inline QString make(const QString& path, const Sample& sample)
{
    QTemporaryDir work;
    const QString database = work.filePath(QStringLiteral("school.db"));
    if (!makeDatabase(database, sample))
        return QStringLiteral("the school's database could not be made");
    if (const SchoolFileResult packed = PackDatabase(database, work.filePath(QStringLiteral("archive")), path); !packed)
        return QStringLiteral("not packed: ") + packed.detail;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(sample.modified, QFileDevice::FileModificationTime))
        return QStringLiteral("no modification time");
    return {};
}

inline QString sha256Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

} // namespace schoolfiles
