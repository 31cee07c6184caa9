/*
 * Describes a database schema as constant data: one column array per table, gathered in a single
 * object list that callers read through a span. Everything is constexpr with static storage, so
 * the inner spans and the returned view stay valid for the whole run. A change to a table's SQL
 * has to be matched here, with names, wording and order kept in step.
 */
#include "db/templateschemadescription.h"

namespace {

// A declaration is one string: the type, then PRIMARY KEY or NOT NULL, then any DEFAULT.
constexpr StoredColumn kStatesColumns[] = {{"State_ID", "INTEGER PRIMARY KEY"}, {"StateName", "TEXT NOT NULL"}};
// STATE_ID is in capitals here but State_ID in States. SQLite ignores case in column names, while
// a plain string comparison does not, so the spelling matters.
constexpr StoredColumn kRegionsColumns[]
    = {{"Region_ID", "INTEGER PRIMARY KEY"}, {"STATE_ID", "INTEGER NOT NULL"}, {"RegionName", "TEXT NOT NULL"}};
// The five columns after SchoolName default to an empty text, so a school can be inserted with
// only its region and name; SQLite fills in an INTEGER PRIMARY KEY that is left out.
constexpr StoredColumn kSchoolsColumns[] = {{"School_ID", "INTEGER PRIMARY KEY"},
                                            {"Region_ID", "INTEGER NOT NULL"},
                                            {"SchoolName", "TEXT NOT NULL"},
                                            {"SchoolAddress", "TEXT NOT NULL DEFAULT ''"},
                                            {"DirLastName", "TEXT NOT NULL DEFAULT ''"},
                                            {"DirFirstName", "TEXT NOT NULL DEFAULT ''"},
                                            {"Email", "TEXT NOT NULL DEFAULT ''"},
                                            {"SchoolPhone", "TEXT NOT NULL DEFAULT ''"}};
constexpr StoredColumn kNameOfClassesColumns[]
    = {{"ClassName_ID", "INTEGER PRIMARY KEY"}, {"ClassName", "TEXT NOT NULL"}};
constexpr StoredColumn kTypeOfClassesColumns[]
    = {{"ClassType_ID", "INTEGER PRIMARY KEY"}, {"ClassTypeName", "TEXT NOT NULL"}};
constexpr StoredColumn kSubjectsColumns[] = {{"Subject_ID", "INTEGER PRIMARY KEY"},
                                             {"SubjectName", "TEXT NOT NULL"},
                                             {"GradeF", "INTEGER NOT NULL"},
                                             {"GradeL", "INTEGER NOT NULL"}};
constexpr StoredColumn kSemesterColumns[] = {{"Semester_ID", "INTEGER PRIMARY KEY"}, {"Name", "TEXT NOT NULL"}};
// ID is an ordinary column here, not a key, so these declarations do not stop two rows from having
// the same ID. With a default on each column, a row can be inserted without giving any value.
constexpr StoredColumn kSelColumns[] = {{"ID", "INTEGER NOT NULL DEFAULT 0"},
                                        {"StateSel", "INTEGER NOT NULL DEFAULT 0"},
                                        {"RegionSel", "INTEGER NOT NULL DEFAULT 0"},
                                        {"SchoolSel", "INTEGER NOT NULL DEFAULT 0"}};
// The declarations carry no REFERENCES part, so links to the other tables show only in the column
// names.
constexpr StoredColumn kClassesColumns[] = {{"Class_ID", "INTEGER PRIMARY KEY"},
                                            {"School_ID", "INTEGER NOT NULL"},
                                            {"SubClass_ID", "INTEGER NOT NULL"},
                                            {"ClassName_ID", "INTEGER NOT NULL"},
                                            {"ClassType_ID", "INTEGER NOT NULL"}};
// SQLite makes this table itself once a table uses AUTOINCREMENT, to remember the largest row id
// given out. It is listed because it appears in the schema like any other table.
constexpr StoredColumn kSqliteSequenceColumns[] = {{"name", ""}, {"seq", ""}};
// A student holds School_ID as well as Class_ID, though the class has a School_ID of its own;
// nothing in these declarations makes the two agree. SQLite has no boolean storage class, so Sex
// is held as a number.
constexpr StoredColumn kStudentsColumns[]
    = {{"Student_ID", "INTEGER PRIMARY KEY"}, {"Class_ID", "INTEGER NOT NULL"}, {"School_ID", "INTEGER NOT NULL"},
       {"LastName", "TEXT NOT NULL"},         {"Name", "TEXT NOT NULL"},        {"ThirdName", "TEXT NOT NULL"},
       {"Day", "INTEGER NOT NULL"},           {"Month", "INTEGER NOT NULL"},    {"Year", "INTEGER NOT NULL"},
       {"Sex", "BOOLEAN NOT NULL DEFAULT 0"}};
// The results default to 0, which the gradebook reads as not graded yet, so a new row without
// results shows as blank cells.
constexpr StoredColumn kStudentsSubjectsColumns[]
    = {{"StudentSubject_ID", "INTEGER PRIMARY KEY"}, {"Student_ID", "INTEGER NOT NULL"},
       {"Subject_ID", "INTEGER NOT NULL"},           {"Result1", "INTEGER NOT NULL DEFAULT 0"},
       {"Result2", "INTEGER NOT NULL DEFAULT 0"},    {"Result3", "INTEGER NOT NULL DEFAULT 0"},
       {"Result4", "INTEGER NOT NULL DEFAULT 0"},    {"Result5", "INTEGER NOT NULL DEFAULT 0"},
       {"Result6", "INTEGER NOT NULL DEFAULT 0"}};

// For a table the name and table fields are equal; for an index the third field names the table it
// serves and the column span is empty. The sqlite_autoindex entry is made by SQLite for a UNIQUE
// constraint, since an INTEGER PRIMARY KEY needs no index, and the engine records no SQL for it.
constexpr StoredSchemaObject kObjects[] = {
    {"table", "States", "States", nullptr, kStatesColumns},
    {"table", "Regions", "Regions", nullptr, kRegionsColumns},
    {"table", "Schools", "Schools", nullptr, kSchoolsColumns},
    {"table", "NameOfClasses", "NameOfClasses", nullptr, kNameOfClassesColumns},
    {"table", "TypeOfClasses", "TypeOfClasses", nullptr, kTypeOfClassesColumns},
    {"table", "Subjects", "Subjects", nullptr, kSubjectsColumns},
    {"table", "Semester", "Semester", nullptr, kSemesterColumns},
    {"table", "Sel", "Sel", nullptr, kSelColumns},
    {"table", "Classes", "Classes", nullptr, kClassesColumns},
    {"table", "sqlite_sequence", "sqlite_sequence", nullptr, kSqliteSequenceColumns},
    {"table", "Students", "Students", nullptr, kStudentsColumns},
    {"index", "Students_Class", "Students", "CREATE INDEX Students_Class ON Students (Class_ID)", {}},
    {"table", "StudentsSubjects", "StudentsSubjects", nullptr, kStudentsSubjectsColumns},
    {"index", "sqlite_autoindex_StudentsSubjects_1", "StudentsSubjects", nullptr, {}},
};

} // namespace

std::span<const StoredSchemaObject> templateSchemaDescription()
{
    // The span takes its length from the array, so a new object needs no count changed.
    return kObjects;
}
