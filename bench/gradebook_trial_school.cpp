// Writes the school file of the gradebook trial: the template with a school chosen and one
// class, 3Ա (the grade with ten subjects), of 30 students without results.
//
//   gradebook_trial_school OUT.dprc

#include "db/schoolschema.h"
#include "largeschool.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kStudents = 30;

// Returns the exit status instead of ending the process, so that "return fail(...)" in main still
// runs the destructors and scratch removes its folder.
int fail(const QString& what)
{
    std::fprintf(stderr, "gradebook_trial_school: %s\n", qPrintable(what));
    return 1;
}

// The school is chosen first because the class insert takes its School_ID from Sel. If a step
// throws, the transaction stays open and SQLite rolls it back when the connection closes.
void addTrialClass(largeschool::Database& db)
{
    // The school is the first of the window's lists: the state list starts with a blank entry.
    db.exec("BEGIN;"
            "UPDATE Sel SET StateSel = 1, RegionSel = 0, SchoolSel = 0, ID = (SELECT School_ID FROM Schools "
            "WHERE Region_ID = (SELECT Region_ID FROM Regions WHERE STATE_ID = (SELECT State_ID FROM States "
            "WHERE State_ID <> 202 ORDER BY StateName LIMIT 1) ORDER BY RegionName LIMIT 1) ORDER BY SchoolName "
            "LIMIT 1);"
            "INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) SELECT ID, 3, 1, 1 FROM Sel;");
    // An aggregate query without GROUP BY yields exactly one row, so each run adds one student.
    // The maxima are taken over the whole Classes table: they are sure to name the trial class and
    // its school while the template holds no other classes.
    largeschool::Statement student(db,
                                   "INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, "
                                   "Month, Year, Sex) SELECT MAX(Class_ID), MAX(School_ID), ?, ?, ?, ?, ?, 2018, "
                                   "? FROM Classes");
    for (int index = 0; index < kStudents; ++index) {
        const auto& names = largeschool::kNames;
        // Full names repeat after 24 students (12 last names, 12 first names, 8 patronymics):
        // student 24 is named like student 0 but is born on 25 January, not 1 January.
        student.bind(1, largeschool::kLastNames[index % largeschool::kLastNames.size()])
            .bind(2, names[(index * 5) % names.size()])
            .bind(3, largeschool::kThirdNames[index % largeschool::kThirdNames.size()])
            .bind(4, index % 28 + 1)
            .bind(5, index % 12 + 1)
            .bind(6, index % 2)
            .run();
    }
    db.exec("COMMIT");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() != 1)
        return fail(QStringLiteral("usage: gradebook_trial_school OUT.dprc"));
    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir(scratch.path()).mkdir(QStringLiteral("work")))
        return fail(QStringLiteral("no scratch folder"));
    g_szWorkDir = scratch.filePath(QStringLiteral("work"));
    if (!OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema))
        return fail(QStringLiteral("cannot open the template"));
    try {
        // The connection lives in this block alone, so it is closed before SaveSchoolFile packs
        // the database.
        largeschool::Database db(workingDatabasePath());
        addTrialClass(db);
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    if (!SaveSchoolFile(QDir::current().absoluteFilePath(arguments[0])))
        return fail(QStringLiteral("cannot write ") + arguments[0]);
    return 0;
}
