/*
 * Describes the tables of the collected database: names, typed columns, primary keys, and the
 * queries that read their rows from a school file. The helper functions build each description,
 * and createSql turns one into a statement that can be run on an existing database. Reference
 * tables and per-school tables are kept in separate lists, each built once on first use and handed
 * out by reference.
 */
#include "collect/collectedtables.h"

namespace {

CollectedColumn integer(const char* name)
{
    return {QString::fromLatin1(name), ColumnType::Integer};
}

CollectedColumn text(const char* name)
{
    return {QString::fromLatin1(name), ColumnType::Text};
}

// Key columns must come first in the column list, since createSql takes the key as a prefix. The
// source query lists its values in the same order as the columns, so a change to one needs the
// same change to the other.
CollectedTable table(const char* name, std::vector<CollectedColumn> columns, int keyColumns, const char* sourceQuery)
{
    // The count is taken before the vector is moved from. It is the starting value for the shared
    // columns, meaning all of them, and referenceTables lowers it for one table.
    const int count = int(columns.size());
    return {QString::fromLatin1(name), std::move(columns), keyColumns, count, QString::fromLatin1(sourceQuery)};
}

} // namespace

QStringList CollectedTable::columnNames() const
{
    QStringList names;
    for (const CollectedColumn& column : columns)
        names.append(column.name);
    return names;
}

// BIGINT and TEXT mean the same in both engines, so both targets get one shape.
QString CollectedTable::createSql() const
{
    // For the states table this gives: CREATE TABLE IF NOT EXISTS states (state_id BIGINT NOT
    // NULL, state_name TEXT NOT NULL, PRIMARY KEY (state_id)). No column accepts Null, so missing
    // values need a substitute before they are inserted.
    QStringList parts;
    for (const CollectedColumn& column : columns)
        parts.append(column.name
                     + (column.type == ColumnType::Integer ? QStringLiteral(" BIGINT NOT NULL")
                                                           : QStringLiteral(" TEXT NOT NULL")));
    // With keyColumns 2, the classes table gets PRIMARY KEY (school_id, class_id).
    parts.append(QStringLiteral("PRIMARY KEY (%1)").arg(columnNames().mid(0, keyColumns).join(QStringLiteral(", "))));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(name, parts.join(QStringLiteral(", ")));
}

const std::vector<CollectedTable>& referenceTables()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together, and the returned reference stays valid until the program ends.
    static const std::vector<CollectedTable> tables = [] {
        std::vector<CollectedTable> list {
            table("states", {integer("state_id"), text("state_name")}, 1, "SELECT State_ID, StateName FROM States"),
            table("regions", {integer("region_id"), integer("state_id"), text("region_name")}, 1,
                  "SELECT Region_ID, STATE_ID, RegionName FROM Regions"),
            table("schools",
                  {integer("school_id"), integer("region_id"), text("school_name"), text("school_address"),
                   text("director_last_name"), text("director_first_name"), text("email"), text("phone")},
                  1,
                  "SELECT School_ID, Region_ID, SchoolName, SchoolAddress, DirLastName, DirFirstName, Email, "
                  "SchoolPhone FROM Schools"),
            table("subjects",
                  {integer("subject_id"), text("subject_name"), integer("first_grade"), integer("last_grade")}, 1,
                  "SELECT Subject_ID, SubjectName, GradeF, GradeL FROM Subjects"),
            // The n-th row of a school file's semesters labels its n-th result.
            table("semesters", {integer("semester_number"), text("semester_name")}, 1,
                  "SELECT row_number() OVER (ORDER BY Semester_ID), Name FROM Semester"),
            table("class_letters", {integer("class_letter_id"), text("class_letter")}, 1,
                  "SELECT ClassName_ID, ClassName FROM NameOfClasses"),
            table("class_types", {integer("class_type_id"), text("class_type_name")}, 1,
                  "SELECT ClassType_ID, ClassTypeName FROM TypeOfClasses"),
        };
        // Index 2 is the schools table. Its shared columns are cut from all 8 to the first 3:
        // school_id, region_id and school_name. Moving a table or these columns changes what this
        // line affects.
        list[2].sharedColumns = 3;
        return list;
    }();
    return tables;
}

const CollectedTable& schoolsTable()
{
    // Depends on schools staying third in referenceTables, the same position the sharedColumns
    // assignment uses.
    return referenceTables()[2];
}

const std::vector<CollectedTable>& schoolTables()
{
    // Every key begins with school_id, so equal class or student ids from different schools do not
    // collide. Students and results have no school of their own in these queries and reach it by
    // joining through Classes; the inner joins therefore leave out a student whose class is
    // missing, and that student's results.
    static const std::vector<CollectedTable> tables {
        table("classes",
              {integer("school_id"), integer("class_id"), integer("class_number"), integer("class_letter_id"),
               integer("class_type_id")},
              2, "SELECT School_ID, Class_ID, SubClass_ID, ClassName_ID, ClassType_ID FROM Classes"),
        table("students",
              {integer("school_id"), integer("student_id"), integer("class_id"), text("last_name"), text("name"),
               text("patronymic"), integer("birth_day"), integer("birth_month"), integer("birth_year"),
               integer("male")},
              2,
              "SELECT c.School_ID, s.Student_ID, s.Class_ID, s.LastName, s.Name, s.ThirdName, s.Day, s.Month, s.Year, "
              "s.Sex FROM Students s JOIN Classes c ON c.Class_ID = s.Class_ID"),
        table("results",
              {integer("school_id"), integer("student_id"), integer("subject_id"), integer("result1"),
               integer("result2"), integer("result3"), integer("result4"), integer("result5"), integer("result6")},
              3,
              "SELECT c.School_ID, r.Student_ID, r.Subject_ID, r.Result1, r.Result2, r.Result3, r.Result4, r.Result5, "
              "r.Result6 FROM StudentsSubjects r JOIN Students s ON s.Student_ID = r.Student_ID "
              "JOIN Classes c ON c.Class_ID = s.Class_ID"),
    };
    return tables;
}

const CollectedTable& collectedFilesTable()
{
    // The key is path and school_id together, so one file can have a row for each school, and the
    // same school can appear under several paths.
    static const CollectedTable files
        = table("collected_files",
                {text("path"), integer("school_id"), integer("size"), text("sha256"), text("modified_at"),
                 text("collected_at"), text("outcome"), text("reason")},
                2, "");
    return files;
}
