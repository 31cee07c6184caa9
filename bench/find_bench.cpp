// Times the main window's search field on a large school (1,500 students in 48 classes): each
// keystroke of a few typed queries, from the key press to the found list painted, and Enter,
// which shows the found student's class and the student selected. Reading the students when
// the field gets the focus (Ctrl+F) is timed apart, against the pause that a user notices.
//
//   find_bench [runs]    runs, 20 when not given
//
// Prints the median and the worst of each step; a keystroke is held to one frame (16 ms).

#include "benchfailure.h"
#include "benchtimings.h"
#include "classes/classlistcontroller.h"
#include "largeschoolworkfolder.h"
#include "main/cpelorindlg.h"
#include "students/studentfindfield.h"
#include "students/studentlistcontroller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

namespace {

constexpr double kFrameMilliseconds = 16.0;
constexpr double kNoticedMilliseconds = 100.0;

// Queries as a user types them: a last name, a part found in almost every name, two words,
// a birth date, and one that finds nobody.
const char* const kQueries[] = {"Պետրոսյան", "ան", "Անի Սարգ", "12.03.2010", "Ժժժ"};

void press(QWidget* target, Qt::Key key, const QString& text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &up);
}

void runOnce(CPelorinDlg& window, BenchTimings& focus, BenchTimings& timings)
{
    StudentFindField* const find = window.findField();
    QLineEdit* const field = find->field();
    focus.measure("Ctrl+F (the students read)", [&] {
        window.classes()->list()->setFocus();
        QCoreApplication::processEvents();
        find->findAction()->trigger();
    });
    for (const char* const query : kQueries) {
        field->clear();
        for (const QChar c : QString::fromUtf8(query))
            timings.measure("a keystroke", [&] { press(field, Qt::Key_unknown, QString(c)); });
        timings.measure("Backspace", [&] { press(field, Qt::Key_Backspace); });
    }
    field->clear();
    for (const QChar c : QStringLiteral("Պետրոսյան"))
        press(field, Qt::Key_unknown, QString(c));
    QCoreApplication::processEvents();
    if (!find->foundList()->isVisible() || find->foundList()->count() == 0)
        fail(QStringLiteral("the large school has no Պետրոսյան"));
    press(field, Qt::Key_Down);
    timings.measure("Enter (class and student shown)", [&] { press(field, Qt::Key_Return); });
    if (window.students()->chosenStudentId() < 0)
        fail(QStringLiteral("Enter chose no student"));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;

    QTemporaryDir scratch;
    workOnLargeSchool(scratch);

    CPelorinDlg window;
    window.session().schoolId = 1;
    BenchTimings timings("step", kFrameMilliseconds, BenchTimings::Judged::ByWorst, "   over one frame");
    // Before the first keystroke: held to the pause that a user notices.
    BenchTimings focus("taking the focus", kNoticedMilliseconds, BenchTimings::Judged::ByWorst, "   noticed");
    QTimer::singleShot(0, &window, [&] {
        window.activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (!window.isActiveWindow() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!window.isActiveWindow())
            fail(QStringLiteral("the main window did not become active"));
        window.classes()->FillClassList();
        for (int run = 0; run < runs; ++run)
            runOnce(window, focus, timings);
        window.done(2);
    });
    window.DoModal();
    std::printf("large school: %d students, %d runs\n", largeschool::kStudents, runs);
    focus.print();
    timings.print();
    return 0;
}
