// Times the student list and the student editor's save on a large school (1,500 students in
// 48 classes): filling the list of the largest class, adding a student and changing one.
//
//   student_bench [repetitions]
//
// Each operation runs the given number of times (20 by default); the median and the slowest
// run are reported in milliseconds. A save ends with the database's commit, so its time
// depends on how fast the disk of the working folder syncs (set TMPDIR to choose the disk).

#include "benchfailure.h"
#include "largeschoolworkfolder.h"
#include "main/cpelorindlg.h"
#include "res/studentdialogids.h"
#include "storage/workfolder.h"
#include "students/cstudent.h"
#include "students/studentlistcontroller.h"
#include "ui/dropdownlist.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char* what, QList<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-40s median %7.2f ms   slowest %7.2f ms\n", what, times[times.size() / 2], times.back());
}

// Runs action on the dialog once it shows, then lets the dialog end.
void whenShown(QDialog* dialog, std::function<void()> action)
{
    QTimer::singleShot(0, dialog, [dialog, action = std::move(action)] {
        action();
        if (dialog->isVisible())
            dialog->done(2);
    });
}

// One showing of the editor: fills it in and times the press of its save button. Each run and
// kind of save gets a birthday of its own, so that no save asks about a student already there.
double timedSave(Session& session, bool edit, int studentId, const QString& lastName, int run)
{
    CStudent editor(session);
    editor.m_bEdit = edit;
    if (edit)
        session.studentId = studentId;
    double elapsed = -1;
    whenShown(&editor, [&] {
        editor.item<QLineEdit>(IDC_STUDENT_LAST_NAME)->setText(lastName);
        editor.item<QLineEdit>(IDC_STUDENT_NAME)->setText(QStringLiteral("Արամ"));
        editor.item<QLineEdit>(IDC_STUDENT_PATRONYMIC)->setText(QStringLiteral("Վահանի"));
        editor.item<DropDownList>(IDC_STUDENT_DAY)->setCurrentIndex(run % 28);
        editor.item<DropDownList>(IDC_STUDENT_MONTH)->setCurrentIndex((run / 28 % 6) * 2 + (edit ? 1 : 0));
        editor.item<QRadioButton>(IDC_STUDENT_MALE)->setChecked(true);
        // Seven years older than the grade: a usual age, so that no question interrupts the save.
        const int birthYear = QDate::currentDate().year() - session.classNumber - 7;
        QLineEdit* const year = editor.item<QLineEdit>(IDC_STUDENT_YEAR);
        year->selectAll();
        year->insert(QString::number(birthYear)); // as typed, so that the editor takes it
        elapsed = millisecondsOf([&] { editor.OnSave(); });
    });
    if (editor.DoModal() != 1)
        fail(QStringLiteral("the student was not saved"));
    return elapsed;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;

    QTemporaryDir scratch;
    workOnLargeSchool(scratch);

    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(workingDatabasePath()).constData(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT Class_ID, count(*), max(Student_ID) FROM Students GROUP BY Class_ID "
                       "ORDER BY count(*) DESC LIMIT 1",
                       -1, &statement, nullptr);
    if (sqlite3_step(statement) != SQLITE_ROW)
        fail(QStringLiteral("the large school has no students"));
    const int classId = sqlite3_column_int(statement, 0);
    const int classSize = sqlite3_column_int(statement, 1);
    const int studentId = sqlite3_column_int(statement, 2);
    sqlite3_finalize(statement);
    sqlite3_close(db);

    std::printf("large school: %d students, the largest class holds %d\n", largeschool::kStudents, classSize);

    CPelorinDlg window;
    Session& session = window.session();
    session.classId = classId;
    session.schoolId = 1;
    session.classNumber = 1;
    whenShown(&window, [&] {
        QList<double> fills, adds, changes;
        for (int run = 0; run < repetitions; ++run) {
            fills << millisecondsOf([&] { window.students()->FillStudents(); });
            // Each change writes another name, so that every save stores something.
            const QString lastName = run % 2 ? QStringLiteral("Պետրոսյան") : QStringLiteral("Սարգսյան");
            adds << timedSave(session, false, -1, lastName, run);
            changes << timedSave(session, true, studentId, lastName, run);
        }
        report("filling the student list", fills);
        report("saving a new student", adds);
        report("saving a changed student", changes);
        window.done(2);
    });
    window.DoModal();
    return 0;
}
