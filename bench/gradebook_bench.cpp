// Times the gradebook on the largest class of a large school (48 classes, 1,500 students, 25
// subjects taught in every grade): opening the window with its table shown, moving to each
// other semester, and storing a whole semester of the class typed anew. Each time includes the
// events the step leaves behind (layout and painting). Prints the median and the worst of the
// runs against the 50 ms that each may take.
//
//   gradebook_bench [runs]     runs, 15 when not given
//
// Run it on the display the program uses (or with QT_QPA_PLATFORM=offscreen).

#include "benchtimings.h"
#include "db/schoolschema.h"
#include "gradebook/gradebookmodel.h"
#include "gradebook/gradebookwindow.h"
#include "largeschool.h"
#include "session/session.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "windowbench.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kSchoolId = 10101;
constexpr double kTargetMilliseconds = 50.0;

// The template's database with a large school's classes, students and results, and the
// classes' grades taught all 25 subjects.
void makeLargeSchool()
{
    if (!OpenSchoolFile(g_szTemplateFile, checkSchoolSchema))
        fail(QStringLiteral("cannot open the template ") + g_szTemplateFile);
    try {
        largeschool::Database db(workingDatabasePath());
        db.exec("PRAGMA foreign_keys = ON; BEGIN; DELETE FROM Subjects");
        largeschool::Statement subject(db, "INSERT INTO Subjects VALUES (?, ?, 1, 12)");
        for (int id = 1; id <= largeschool::kSubjects; ++id)
            subject.bind(1, id).bind(2, "Հանրահաշիվ").run();
        QRandomGenerator random(20240901);
        largeschool::addClassesAndStudents(db, kSchoolId, random);
        db.exec("COMMIT");
    } catch (const std::exception& error) {
        fail(QString::fromUtf8(error.what()));
    }
}

struct LargestClass
{
    int id = -1;
    int grade = 0;
    int students = 0;
};

LargestClass largestClass()
{
    const largeschool::Database db(workingDatabasePath());
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db.handle(),
                       "SELECT Classes.Class_ID, Classes.SubClass_ID, COUNT(*) FROM Students JOIN Classes ON "
                       "Classes.Class_ID = Students.Class_ID GROUP BY Classes.Class_ID ORDER BY COUNT(*) DESC, "
                       "Classes.Class_ID LIMIT 1",
                       -1, &statement, nullptr);
    LargestClass found;
    if (statement && sqlite3_step(statement) == SQLITE_ROW)
        found = {sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1), sqlite3_column_int(statement, 2)};
    sqlite3_finalize(statement);
    if (found.id < 0)
        fail(QStringLiteral("the school has no students"));
    return found;
}

void runOnce(Session& session, const LargestClass& schoolClass, int run, BenchTimings& timings)
{
    std::unique_ptr<GradebookWindow> window;
    timings.measure("open the class's gradebook", [&] {
        window = std::make_unique<GradebookWindow>(session, schoolClass.id, schoolClass.grade, QStringLiteral("12Ա"));
        if (!window->load())
            fail(QStringLiteral("the gradebook did not load"));
        window->show();
    });
    for (int semester = 1; semester < SemesterCount; ++semester)
        timings.measure("show another semester", [&] { window->pageChooser()->setCurrentIndex(semester); });
    GradebookModel* const model = window->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column)
            model->setData(model->index(row, column), QString::number((row + column + run) % 10 + 1));
    }
    timings.measure("store a whole semester of the class", [&] {
        if (!window->storeUnstored() || model->hasUnstoredCells())
            fail(QStringLiteral("the semester was not stored"));
    });
    window->hide();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    const QTemporaryDir scratch;
    setUpWindowBench(scratch);

    const int runs = std::max(1, arguments.value(0, QStringLiteral("15")).toInt());
    makeLargeSchool();
    const LargestClass schoolClass = largestClass();
    Session session;
    session.connect();
    BenchTimings timings("step", kTargetMilliseconds, BenchTimings::Judged::ByWorst, "   over 50 ms");
    for (int run = 0; run < runs; ++run)
        runOnce(session, schoolClass, run, timings);
    std::printf("largest class: %d students, %d subjects; %d runs, platform %s\n", schoolClass.students,
                largeschool::kSubjects, runs, qPrintable(QGuiApplication::platformName()));
    timings.print();
    return 0;
}
