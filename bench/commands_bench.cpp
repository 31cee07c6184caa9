// Times the main window's commands on a large school (48 classes, 1,500 students) opened from
// a real school file, the way the program runs them: opening the school to the shown window,
// the state, region and school cascade, filling the class list, selecting the largest class
// (which fills its student list), both presses of the confirmation button and closing (which
// saves the school file). Each command's time includes the events it leaves behind (layout
// and painting). Prints the median and the worst of the runs.
//
//   commands_bench [runs]                  runs, 15 when not given
//   commands_bench --make-school <path>    only writes the large school file
//   commands_bench --class-sizes [runs]    lists one class of 1,000 to 1,000,000 students in the
//                                          large school: the time and the memory it takes
//
// Run it on the display the program uses (or with QT_QPA_PLATFORM=offscreen).

#include "benchtimings.h"
#include "classes/classlistcontroller.h"
#include "db/schoolschema.h"
#include "largeschool.h"
#include "main/cpelorindlg.h"
#include "main/locationcascade.h"
#include "res/maindialogids.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "ui/dropdownlist.h"
#include "ui/listview.h"
#include "windowbench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kStateId = 1;
constexpr int kRegionId = 101;
constexpr int kSchoolId = 10101;
constexpr double kFrameMilliseconds = 16.0;

// Runs action as soon as the window's modal loop runs, that is once it is shown.
void runModal(CPelorinDlg& window, const std::function<void()>& action)
{
    QTimer::singleShot(0, &window, action);
    window.DoModal();
}

int indexOfEntry(const DropDownList* list, int data)
{
    for (int index = 0; index < list->count(); ++index) {
        if (list->entryData(index) == data)
            return index;
    }
    fail(QStringLiteral("no entry %1 in a list").arg(data));
}

// A class 5 of students numbered in their names, in the chosen school.
void addLargeClass(largeschool::Database& db, int students)
{
    db.exec("BEGIN; INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES ("
            + QByteArray::number(kSchoolId) + ", 5, 1, 1)");
    db.exec("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex) "
            "WITH RECURSIVE number(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM number WHERE value < "
            + QByteArray::number(students) + ") SELECT (SELECT MAX(Class_ID) FROM Classes), "
            + QByteArray::number(kSchoolId)
            + ", 'Ազգանուն' || value, 'Անուն', 'Հայրանուն', value % 28 + 1, value % 12 + 1, 2015, value % 2 "
              "FROM number; COMMIT");
}

int largestClassId()
{
    const largeschool::Database db(workingDatabasePath());
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db.handle(),
                       "SELECT Class_ID FROM Students GROUP BY Class_ID ORDER BY COUNT(*) DESC, Class_ID LIMIT 1", -1,
                       &statement, nullptr);
    const int id = statement && sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    if (id < 0)
        fail(QStringLiteral("the school has no students"));
    return id;
}

// The template's database with one school's classes and students, and one more class of
// extraStudents when there are any; the school is chosen in the main window as a user does,
// and closing the window writes the school file.
void makeLargeSchool(const QString& path, int extraStudents = 0)
{
    if (!OpenSchoolFile(g_szTemplateFile, checkSchoolSchema))
        fail(QStringLiteral("cannot open the template ") + g_szTemplateFile);
    try {
        largeschool::Database db(workingDatabasePath());
        db.exec("PRAGMA foreign_keys = ON; BEGIN");
        QRandomGenerator random(20240901);
        largeschool::addClassesAndStudents(db, kSchoolId, random);
        db.exec(QByteArrayLiteral("UPDATE Schools SET DirLastName = 'Պետրոսյան', DirFirstName = 'Արամ', ")
                + "Email = 'school@example.am', SchoolPhone = '010123456' WHERE School_ID = "
                + QByteArray::number(kSchoolId) + "; COMMIT");
        if (extraStudents > 0)
            addLargeClass(db, extraStudents);
    } catch (const std::exception& error) {
        fail(QString::fromUtf8(error.what()));
    }

    CPelorinDlg window;
    runModal(window, [&window, path] {
        const struct
        {
            int list;
            int data;
            void (LocationCascade::*handler)();
        } cascade[] = {{IDC_STATE_LIST, kStateId, &LocationCascade::OnStateChanged},
                       {IDC_REGION_LIST, kRegionId, &LocationCascade::OnRegionChanged},
                       {IDC_SCHOOL_LIST, kSchoolId, &LocationCascade::OnSchoolChanged}};
        for (const auto& step : cascade) {
            auto* list = window.item<DropDownList>(step.list);
            list->setCurrentIndex(indexOfEntry(list, step.data));
            (window.cascade()->*step.handler)();
        }
        for (auto* list : window.findChildren<DropDownList*>())
            list->hidePopup();
        window.session().schoolFile = path;
        window.close();
    });
    if (!QFile::exists(path))
        fail(QStringLiteral("the school file was not written"));
}

bool setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}

// Runs the window's events until the school file on disk is newer than savedBefore: the time
// from the stored change, and the longest the window was kept busy meanwhile (the save itself).
void waitForSave(const QString& schoolFile, const QDateTime& savedBefore, const QElapsedTimer& sinceStored,
                 BenchTimings& timings)
{
    double longestStep = 0;
    while (QFileInfo(schoolFile).lastModified() <= savedBefore) {
        if (sinceStored.elapsed() > 10'000)
            fail(QStringLiteral("the stored change did not reach the school file"));
        QElapsedTimer step;
        step.start();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        longestStep = std::max(longestStep, double(step.nsecsElapsed()) / 1e6);
    }
    timings.record("stored change to the school file on disk", double(sinceStored.nsecsElapsed()) / 1e6, false);
    timings.record("  of it, the window busy saving", longestStep);
}

// As the start-up does: unpacks the command line's school file, shows the window and runs
// action in it once the window is up. action ends by closing the window.
void withSchoolShown(const QString& schoolFile, const std::function<void(CPelorinDlg&)>& action)
{
    if (!OpenSchoolFile(schoolFile, checkSchoolSchema))
        fail(QStringLiteral("cannot open ") + schoolFile);
    CPelorinDlg window;
    window.session().schoolFile = schoolFile;
    window.session().schoolState = SchoolState::FromCommandLine;
    runModal(window, [&] {
        QCoreApplication::processEvents();
        action(window);
    });
    if (window.session().isConnected())
        fail(QStringLiteral("the window did not close"));
}

void runOnce(const QString& schoolFile, int classId, BenchTimings& timings)
{
    QElapsedTimer opening;
    opening.start();
    withSchoolShown(schoolFile, [&](CPelorinDlg& window) {
        timings.record("open the school to the shown window", double(opening.nsecsElapsed()) / 1e6);
        // The user picks again what the opening restored.
        const auto choose = [&window](int id, void (LocationCascade::*handler)()) {
            auto* list = window.item<DropDownList>(id);
            const int index = list->currentIndex();
            return [&window, list, index, handler] {
                list->setCurrentIndex(index);
                (window.cascade()->*handler)();
            };
        };
        const auto state = choose(IDC_STATE_LIST, &LocationCascade::OnStateChanged);
        const auto region = choose(IDC_REGION_LIST, &LocationCascade::OnRegionChanged);
        const auto school = choose(IDC_SCHOOL_LIST, &LocationCascade::OnSchoolChanged);
        timings.measure("choose the state (regions listed)", state);
        timings.measure("choose the region (schools listed)", region);
        timings.measure("choose the school (details shown)", school);
        if (window.session().schoolId != kSchoolId)
            fail(QStringLiteral("the cascade chose another school"));
        timings.measure("fill the class list", [&] { window.classes()->FillClassList(); });
        const auto* classes = window.item<ListView>(IDC_CLASS_LIST);
        int row = 0;
        while (row < classes->itemCount() && classes->itemData(row) != classId)
            ++row;
        if (row == classes->itemCount())
            fail(QStringLiteral("the largest class is not listed"));
        timings.measure("select the largest class (students listed)",
                        [&] { window.classes()->OnClassListItemChanged(row, ListView::Selected | ListView::Focused); });
        if (window.item<ListView>(IDC_STUDENT_LIST)->itemCount() < largeschool::kStudents / largeschool::kClasses)
            fail(QStringLiteral("the student list is not filled"));
        timings.measure("confirmation: unlock the details", [&] { window.OnConfirm(); });
        const QDateTime savedBefore = QDateTime::currentDateTime().addSecs(-3600);
        if (!setModified(schoolFile, savedBefore))
            fail(QStringLiteral("cannot date the school file back"));
        QElapsedTimer sinceStored;
        sinceStored.start();
        timings.measure("confirmation: store the details", [&] { window.OnConfirm(); });
        waitForSave(schoolFile, savedBefore, sinceStored, timings);
        timings.measure("close (save the school file)", [&] { window.close(); });
    });
}

qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Opens the school file and selects the class of the most students: the time until its
// students are listed, the rows listed and the memory the list took.
void listLargestClass(const QString& schoolFile, int classId, std::vector<double>& milliseconds, int& rows,
                      qint64& kilobytes)
{
    withSchoolShown(schoolFile, [&](CPelorinDlg& window) {
        const auto* classes = window.item<ListView>(IDC_CLASS_LIST);
        const int row = classes->rowWithData(classId);
        if (row < 0)
            fail(QStringLiteral("the large class is not listed"));
        const qint64 before = residentKilobytes();
        QElapsedTimer timer;
        timer.start();
        window.classes()->OnClassListItemChanged(row, ListView::Selected | ListView::Focused);
        QCoreApplication::processEvents();
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        rows = window.item<ListView>(IDC_STUDENT_LIST)->itemCount();
        kilobytes = std::max(kilobytes, residentKilobytes() - before);
        window.close();
    });
}

void benchClassSizes(const QTemporaryDir& scratch, int runs)
{
    std::printf("%12s %12s %12s %12s %10s  %s\n", "students", "median ms", "worst ms", "rows listed", "MB", "message");
    for (const int students : {1'000, 10'000, 100'000, 1'000'000}) {
        const QString schoolFile = scratch.filePath(QStringLiteral("class%1.dprc").arg(students));
        makeLargeSchool(schoolFile, students);
        if (!OpenSchoolFile(schoolFile, checkSchoolSchema))
            fail(QStringLiteral("cannot open the school file"));
        const int classId = largestClassId();
        std::vector<double> milliseconds;
        int rows = 0;
        qint64 kilobytes = 0;
        QString message;
        // A class too large to list is refused with a message: it is printed, not the end of the bench.
        CMesage::setTestHook([&message](const CMesage& shown) {
            message = shown.m_strText;
            return 1;
        });
        for (int run = 0; run < runs; ++run)
            listLargestClass(schoolFile, classId, milliseconds, rows, kilobytes);
        std::sort(milliseconds.begin(), milliseconds.end());
        std::printf("%12d %12.1f %12.1f %12d %10.1f  %s\n", students, milliseconds[milliseconds.size() / 2],
                    milliseconds.back(), rows, double(kilobytes) / 1024,
                    qPrintable(QString(message).replace(u'\n', u' ')));
        QFile::remove(schoolFile);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    const QTemporaryDir scratch;
    setUpWindowBench(scratch);

    if (arguments.value(0) == QLatin1String("--make-school")) {
        if (arguments.size() < 2)
            fail(QStringLiteral("--make-school needs a path"));
        makeLargeSchool(QFileInfo(arguments.at(1)).absoluteFilePath());
        return 0;
    }
    if (arguments.value(0) == QLatin1String("--class-sizes")) {
        benchClassSizes(scratch, std::max(1, arguments.value(1, QStringLiteral("3")).toInt()));
        return 0;
    }
    const int runs = std::max(1, arguments.value(0, QStringLiteral("15")).toInt());
    const QString schoolFile = scratch.filePath(QStringLiteral("large.dprc"));
    makeLargeSchool(schoolFile);
    if (!OpenSchoolFile(schoolFile, checkSchoolSchema))
        fail(QStringLiteral("cannot open the school file"));
    const int classId = largestClassId();

    BenchTimings timings("command", kFrameMilliseconds, BenchTimings::Judged::ByMedian, "   over one frame");
    for (int run = 0; run < runs; ++run)
        runOnce(schoolFile, classId, timings);
    std::printf("large school: %lld bytes of school file, %d runs, platform %s\n",
                static_cast<long long>(QFile(schoolFile).size()), runs, qPrintable(QGuiApplication::platformName()));
    timings.print();
    return 0;
}
