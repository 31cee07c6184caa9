/*
 * Checks the class overview from its SQL texts through the loaded numbers to the charts, the
 * keyboard, the saved files and the printed report. storeFixtureResults fills a new fixture
 * database with results whose averages can be worked out by hand, and the same numbers are then
 * expected at each later stage. Small helpers turn overviews, charts and PDF pages into plain
 * lists and texts, so that a failed comparison shows readable values. Semesters are counted from 0
 * throughout, so semester 1 reads the column Result2.
 */
#include "assessment/assessmentfixture.h"
#include "reports/classoverview.h"
#include "reports/classoverviewqueries.h"
#include "reportwindows/classoverviewcharts.h"
#include "reportwindows/classoverviewwindow.h"
#include "reportwindows/linkedreportwindows.h"
#include "reportwindows/reportdialog.h"
#include "reportwindows/reportprinter.h"
#include "support/listhelpers.h"
#include "support/typing.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The assessment fixture's grade-7 class (id 1) with two more students, Աբրահամյան Նարե (3) and
// Գրիգորյան Դավիթ (4, no result at all), and a second class whose results never count here.
// Results of the first two semesters (grade 7 learns subjects 1 and 3; 2 is not its subject):
//              subject 1   subject 3   subject 2
//   student 1    5, 3        6, 4        10, 10
//   student 2    9, 10       8, 0
//   student 3    2, 2        3, 3
void storeFixtureResults()
{
    // The students get their ids in the order of insertion, after the fixture's own 1 and 2: 3 and
    // 4 in class 1, and 5 in class 2. The calls below rely on these ids, so new students belong at
    // the end.
    MainWindowFixture::execute(QStringLiteral(
        "INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (1, 7, 2, 1);"
        "INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex) VALUES "
        "(1, 1, 'Աբրահամյան', 'Նարե', 'Գագիկի', 2, 2, 2012, 0), (1, 1, 'Գրիգորյան', 'Դավիթ', 'Աշոտի', 3, 3, 2012, 1), "
        "(2, 1, 'Այլ', 'Դասարանի', 'Աշակերտ', 4, 4, 2012, 1)"));
    AssessmentFixture::storeResults(1, 1, {5, 3, 0, 0, 0, 0});
    AssessmentFixture::storeResults(1, 3, {6, 4, 0, 0, 0, 0});
    // Tens in a subject outside grade 7: if they were counted, the first student's average in the
    // first semester would be 7 instead of 5.5.
    AssessmentFixture::storeResults(1, 2, {10, 10, 0, 0, 0, 0});
    AssessmentFixture::storeResults(2, 1, {9, 10, 0, 0, 0, 0});
    AssessmentFixture::storeResults(2, 3, {8, 0, 0, 0, 0, 0});
    AssessmentFixture::storeResults(3, 1, {2, 2, 0, 0, 0, 0});
    AssessmentFixture::storeResults(3, 3, {3, 3, 0, 0, 0, 0});
    // The student of the other class has a 1 in each semester, which would show up in the counts
    // if the class were not filtered.
    AssessmentFixture::storeResults(5, 1, {1, 1, 1, 1, 1, 1});
}

// Three decimals make averages such as 16 / 3 comparable as text, "5.333". A subject without
// results has no average and is shown as "-", which differs from an average of 0.
QStringList subjectAverages(const ClassOverview& overview)
{
    QStringList texts;
    for (const SubjectAverage& subject : overview.subjects)
        texts << subject.subject + QLatin1Char(' ')
                + (subject.average ? QString::number(*subject.average, 'f', 3) : QStringLiteral("-"));
    return texts;
}

// Keeps the order of the students, so comparing the list also checks the sorting by average.
QStringList studentAverages(const std::vector<StudentAverage>& students)
{
    QStringList texts;
    for (const StudentAverage& student : students)
        texts << student.fullName + QLatin1Char(' ') + QString::number(student.average, 'f', 3);
    return texts;
}

// Element 0 of the counts is left out, so the number of results r stands at index r - 1 of the
// returned list.
QList<int> counts(const ClassOverview& overview)
{
    return QList<int>(overview.counts.cbegin() + 1, overview.counts.cend());
}

// Gives an empty list unless the chart has exactly one series, so a missing or doubled series
// fails the comparison instead of being read in part.
QList<double> barValues(const QChartView* view)
{
    QList<double> values;
    const auto series = view->chart()->series();
    if (series.size() != 1)
        return values;
    // The cast is unchecked and relies on the overview's charts being bar charts; value(0) gives
    // null when the series has no bar set, which the loop condition catches.
    const QBarSet* const set = static_cast<QAbstractBarSeries*>(series.first())->barSets().value(0);
    for (int i = 0; set && i < set->count(); ++i)
        values << set->at(i);
    return values;
}

// Takes the first category axis and passes over the value axis, so it works for horizontal and
// vertical bars alike.
QStringList categories(const QChartView* view)
{
    const auto axes = view->chart()->axes();
    for (QAbstractAxis* const axis : axes) {
        if (auto* const categoryAxis = qobject_cast<QBarCategoryAxis*>(axis))
            return categoryAxis->categories();
    }
    return {};
}

// First and last page are the same number, so the text is that of one page. The layout option
// keeps words that stand side by side on one line, which the checks of the axis labels need.
QString pdfText(const QString& path, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                   QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// When pdfinfo gives no page count, the captured text is empty and the result is 0, which matches
// no expected number.
int pdfPages(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(30000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

} // namespace

// The tests that need a database each build their own fixture and store the results anew, so the
// student ids and the numbers do not depend on the order of the tests.
class TestClassOverview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        failOnUnexpectedDialogs();
        // Has to come before the tests that open the overview from the class list or the report
        // dialog.
        setReportWindowsSource(linkedReportWindows);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        // The part shared by the first three queries. A subject counts when grade 7 lies between
        // its GradeF and GradeL, and BETWEEN 1 AND 10 keeps the 0 of a missing grade out of
        // averages and counts.
        const QString from = QStringLiteral(
            " FROM (Students INNER JOIN StudentsSubjects ON Students.Student_ID = StudentsSubjects.Student_ID) INNER "
            "JOIN Subjects ON StudentsSubjects.Subject_ID = Subjects.Subject_ID WHERE Students.Class_ID = 12 AND "
            "Subjects.GradeF <= 7 AND Subjects.GradeL >= 7 AND StudentsSubjects.Result2 BETWEEN 1 AND 10");
        QTest::newRow("subject averages") << subjectAveragesSql(12, 7, 1)
                                          << "SELECT Subjects.Subject_ID, AVG(StudentsSubjects.Result2) AS Average"
                + from + " GROUP BY Subjects.Subject_ID";
        QTest::newRow("result counts") << resultCountsSql(12, 7, 1)
                                       << "SELECT StudentsSubjects.Result2 AS Result, COUNT(*) AS Results" + from
                + " GROUP BY StudentsSubjects.Result2";
        QTest::newRow("student averages")
            << studentAveragesSql(12, 7, 1)
            << "SELECT Students.Student_ID, Students.LastName, Students.Name, Students.ThirdName, "
               "AVG(StudentsSubjects.Result2) AS Average"
                + from
                + " GROUP BY Students.Student_ID, Students.LastName, Students.Name, Students.ThirdName ORDER BY "
                  "Average, Students.LastName, Students.Name, Students.ThirdName";
        // Index 5 is the last semester and reads Result6; the grade 10 also shows that the grade
        // in the condition follows the argument.
        QTest::newRow("the sixth semester")
            << subjectAveragesSql(3, 10, 5)
            << "SELECT Subjects.Subject_ID, AVG(StudentsSubjects.Result6) AS Average FROM (Students INNER JOIN "
               "StudentsSubjects ON Students.Student_ID = StudentsSubjects.Student_ID) INNER JOIN Subjects ON "
               "StudentsSubjects.Subject_ID = Subjects.Subject_ID WHERE Students.Class_ID = 3 AND Subjects.GradeF <= "
               "10 AND Subjects.GradeL >= 10 AND StudentsSubjects.Result6 BETWEEN 1 AND 10 GROUP BY "
               "Subjects.Subject_ID";
        QTest::newRow("class size") << classSizeSql(4)
                                    << "SELECT COUNT(*) AS Students FROM Students WHERE Students.Class_ID = 4";
    }
    void texts()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }

    // The numbers behind the charts against those counted by hand from the fixture's table.
    void numbersAgainstTheFixture_data()
    {
        QTest::addColumn<int>("semester");
        QTest::addColumn<QStringList>("subjects");
        QTest::addColumn<QList<int>>("counts"); // of the results 1 to 10
        // Four students with two subjects each make 8 places for a result. The first semester
        // fills 6 of them and leaves 2, both of the student without results; in the second
        // semester a 0 raises this to 3.
        QTest::addColumn<int>("notGraded");
        QTest::addColumn<QStringList>("students");
        // (5 + 9 + 2) / 3, (6 + 8 + 3) / 3; students (2 + 3) / 2, (5 + 6) / 2, (9 + 8) / 2.
        QTest::newRow("first semester") << 0 << QStringList {"Հանրահաշիվ 5.333", "Ֆիզիկա 5.667"}
                                        << QList<int> {0, 1, 1, 0, 1, 1, 0, 1, 1, 0} << 2
                                        << QStringList {"Աբրահամյան Նարե Գագիկի 2.500", "Սարգսյան Արամ Վահանի 5.500",
                                                        "Պետրոսյան Անի Սուրենի 8.500"};
        // (3 + 10 + 2) / 3, (4 + 3) / 2 with the 0 left out; students (2 + 3) / 2, (3 + 4) / 2, 10.
        QTest::newRow("second semester, one not graded")
            << 1 << QStringList {"Հանրահաշիվ 5.000", "Ֆիզիկա 3.500"} << QList<int> {0, 1, 2, 1, 0, 0, 0, 0, 0, 1} << 3
            << QStringList {"Աբրահամյան Նարե Գագիկի 2.500", "Սարգսյան Արամ Վահանի 3.500",
                            "Պետրոսյան Անի Սուրենի 10.000"};
        // Both subjects stay in the list without an average, while students without one are left
        // out. All 8 places are empty, although the student of the other class has a result in
        // this semester.
        QTest::newRow("a semester without results")
            << 5 << QStringList {"Հանրահաշիվ -", "Ֆիզիկա -"} << QList<int>(10, 0) << 8 << QStringList {};
    }
    void numbersAgainstTheFixture()
    {
        QFETCH(int, semester);
        QFETCH(QStringList, subjects);
        QFETCH(QList<int>, counts);
        QFETCH(int, notGraded);
        QFETCH(QStringList, students);
        AssessmentFixture fixture;
        storeFixtureResults();
        const ClassOverview overview = loadClassOverview(fixture.session().connectionString(), 1, semester);
        QCOMPARE(overview.classLabel, QStringLiteral("7 Ա (Սովորական)"));
        QCOMPARE(subjectAverages(overview), subjects);
        // The fetched variable hides the helper of the same name, so the helper needs the leading
        // colons.
        QCOMPARE(::counts(overview), counts);
        QCOMPARE(overview.notGraded, notGraded);
        QCOMPARE(studentAverages(overview.students), students);
    }

    void studentsBelowTheThreshold_data()
    {
        QTest::addColumn<double>("threshold");
        QTest::addColumn<QStringList>("names");
        // The test loads the second semester, where the averages are 2.5, 3.5 and 10.
        QTest::newRow("the default 4") << DefaultLowAverage
                                       << QStringList {"Աբրահամյան Նարե Գագիկի 2.500", "Սարգսյան Արամ Վահանի 3.500"};
        // The comparison is strict: with 3.5 as the threshold the student at exactly 3.5 is left
        // out.
        QTest::newRow("an average equal to it is not below") << 3.5 << QStringList {"Աբրահամյան Նարե Գագիկի 2.500"};
        QTest::newRow("none below") << 2.0 << QStringList {};
        // The third student's average is exactly 10, so even the highest threshold does not list
        // everyone.
        QTest::newRow("10") << 10.0 << QStringList {"Աբրահամյան Նարե Գագիկի 2.500", "Սարգսյան Արամ Վահանի 3.500"};
    }
    void studentsBelowTheThreshold()
    {
        QFETCH(double, threshold);
        QFETCH(QStringList, names);
        AssessmentFixture fixture;
        storeFixtureResults();
        const ClassOverview overview = loadClassOverview(fixture.session().connectionString(), 1, 1);
        QCOMPARE(studentAverages(studentsBelow(overview, threshold)), names);
    }

    // Ctrl+R in the class list opens the window; the charts show the aggregates, every subject's
    // name whole; the keyboard reaches the semester, the threshold, the list and the buttons.
    void theWindowFromTheClassList()
    {
        AssessmentFixture fixture;
        storeFixtureResults();
        // The checks of the window run inside a callback. Without this flag the test would pass if
        // the window never opened.
        bool opened = false;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->session().schoolId = 1;
            window->classes()->FillClassList();
            // The key press below acts on the class selected here, the fixture's class 1.
            clickRow(classList(window), 0);
            const auto menus = window->findChild<QMenuBar*>()->findChildren<QMenu*>();
            // Text and shortcut have to belong to the same action in the class menu; the key press
            // alone would not show that the menu offers it.
            QVERIFY(std::any_of(menus.cbegin(), menus.cend(), [](const QMenu* menu) {
                const auto actions = menu->actions();
                return menu->title() == QStringLiteral("&Դասարան")
                    && std::any_of(actions.cbegin(), actions.cend(), [](const QAction* action) {
                           return action->text() == QStringLiteral("Արդյունքները մեկ հայացքով")
                               && action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_R);
                       });
            }));
            // Set up ahead of the key press further down, because the window is modal and the
            // press is what opens it.
            whenModal<ClassOverviewWindow>([&](ClassOverviewWindow* shown) {
                opened = true;
                QCOMPARE(shown->windowTitle(), QStringLiteral("Արդյունքները մեկ հայացքով — 7 Ա (Սովորական)"));
                // Upwards: the first subject stands at the top.
                QCOMPARE(categories(shown->averagesView()), QStringList({"Ֆիզիկա", "Հանրահաշիվ"}));
                // The values run in the same reversed order as the categories: 17 / 3 belongs to
                // the second subject and 16 / 3 to the first.
                QCOMPARE(barValues(shown->averagesView()), QList<double>({17.0 / 3, 16.0 / 3}));
                QCOMPARE(categories(shown->histogramView()),
                         QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
                QCOMPARE(barValues(shown->histogramView()), QList<double>({0, 1, 1, 0, 1, 1, 0, 1, 1, 0}));
                // Of the averages 2.5, 5.5 and 8.5 only the first lies below the default threshold
                // of 4.
                QCOMPARE(shown->lowAverages()->count(), 1);
                QCOMPARE(shown->lowAverages()->item(0)->text(), QStringLiteral("Աբրահամյան Նարե Գագիկի — 2,5"));

                // Tab from the semester: the threshold, the list, the buttons. Over the main window the
                // offscreen platform leaves the focus window where it was: the keys go to the window's
                // own focus.
                shown->semesterChooser()->setFocus();
                QCOMPARE(shown->focusWidget(), shown->semesterChooser());
                // One step down moves the chooser from the first semester to the second, and both
                // charts have to follow without a further command.
                QTest::keyClick(shown->focusWidget(), Qt::Key_Down);
                QCOMPARE(shown->semesterChooser()->currentIndex(), 1);
                // Again bottom to top: (4 + 3) / 2 for the second subject and (3 + 10 + 2) / 3 for
                // the first.
                QCOMPARE(barValues(shown->averagesView()), QList<double>({3.5, 5.0}));
                QCOMPARE(barValues(shown->histogramView()), QList<double>({0, 1, 2, 1, 0, 0, 0, 0, 0, 1}));
                QTest::keyClick(shown->focusWidget(), Qt::Key_Tab);
                QCOMPARE(shown->focusWidget(), shown->thresholdBox());
                // Selects the whole number, so that the typed 3 replaces it instead of being put
                // beside it.
                QTest::keyClick(shown->focusWidget(), Qt::Key_A, Qt::ControlModifier);
                typeText(shown->focusWidget(), QStringLiteral("3"));
                QCOMPARE(shown->thresholdBox()->value(), 3.0);
                QCOMPARE(shown->lowAverages()->count(), 1);
                // One step is 0.5, from 3 to 3.5. The list stays at one student, because an
                // average of 3.5 is not below 3.5.
                QTest::keyClick(shown->focusWidget(), Qt::Key_Up);
                QCOMPARE(shown->thresholdBox()->value(), 3.5);
                QCOMPARE(shown->lowAverages()->count(), 1);
                // The second step reaches 4, and now 2.5 and 3.5 are both below it.
                QTest::keyClick(shown->focusWidget(), Qt::Key_Up);
                QCOMPARE(shown->lowAverages()->count(), 2);
                QTest::keyClick(shown->focusWidget(), Qt::Key_Tab);
                QCOMPARE(shown->focusWidget(), shown->lowAverages());
                QStringList buttons;
                // Anything other than a push button in the Tab order puts a readable text into the
                // list, so the comparison below shows where the order broke.
                for (int press = 0; press < 3; ++press) {
                    QTest::keyClick(shown->focusWidget(), Qt::Key_Tab);
                    auto* const button = qobject_cast<QPushButton*>(shown->focusWidget());
                    buttons << (button ? button->text() : QStringLiteral("(no button)"));
                }
                QCOMPARE(buttons, QStringList({"Պահել նկարը (PNG)...", "Պահել PDF...", "Փակել"}));
                // The focus stands on the last of the three buttons, the closing one, and Space
                // presses it.
                QTest::keyClick(shown->focusWidget(), Qt::Key_Space);
                QVERIFY(!shown->isVisible());
            });
            // Opens the modal window, so the callback above runs before the test goes past this
            // line.
            QTest::keyClick(classList(window), Qt::Key_R, Qt::ControlModifier);
        });
        QVERIFY(opened);
    }

    // The picture and the PDF file hold the charts and the list; the PDF has the report's heading.
    void savedAsPictureAndPdf()
    {
        AssessmentFixture fixture;
        storeFixtureResults();
        // Class 1 and the second semester, the one with two students below the default threshold.
        ClassOverviewWindow window(fixture.session().connectionString(), 1, 1);
        // The charts and the list have nothing to show until the numbers are loaded, so a failed
        // load ends the test here.
        QVERIFY(window.load());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString png = fixture.home().filePath(QStringLiteral("overview.png"));
        // The path for the save that follows; it is set again before the PDF, so each save has its
        // own file.
        fixture.fileNames = {png};
        window.OnSavePng();
        const QImage image(png);
        QVERIFY(!image.isNull());
        // Equal sizes show that the file holds the whole picture and not a part of it.
        QCOMPARE(image.size(), window.picture().size());

        const QString pdf = fixture.home().filePath(QStringLiteral("overview.pdf"));
        fixture.fileNames = {pdf};
        window.OnSavePdf();
        QCOMPARE(pdfPages(pdf), 1);
        const QString text = pdfText(pdf, 1);
        // The texts stand for the heading, the charts and the list. The count of 2 and the two
        // averages with a decimal comma match the second semester.
        for (const char* const expected :
             {"Արդյունքները մեկ հայացքով, ", "7 Ա (Սովորական)", "Հանրահաշիվ", "Ֆիզիկա", "Գնահատականների բաշխումը",
              "Միջինը 4,0-ից ցածր աշակերտներ (2)", "Աբրահամյան Նարե Գագիկի — 2,5", "Սարգսյան Արամ Վահանի — 3,5"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        // Neither save may have shown a message.
        QCOMPARE(fixture.messages, std::deque<QString>());
    }

    // The class-results report ends with a page of the charts after its table; the report dialog
    // opens the window for its chosen semester.
    void theClassResultsReportHoldsTheCharts()
    {
        AssessmentFixture fixture;
        storeFixtureResults();
        CReportDialog dialog(nullptr, fixture.session().connectionString(), ReportKind::ClassResults, 1, -1);
        // Choosing the second semester has to reach both the report and the overview opened from
        // the dialog at the end.
        dialog.findChild<QComboBox*>(QStringLiteral("semester"))->setCurrentIndex(1);
        const QString pdf = fixture.home().filePath(QStringLiteral("report.pdf"));
        QCOMPARE(writePdf(dialog.report(), pdf), QString());
        QCOMPARE(pdfPages(pdf), 2);
        // The histogram's title must not be on the table's page, which shows that the charts begin
        // on a page of their own.
        QVERIFY(!pdfText(pdf, 1).contains(QStringLiteral("Գնահատականների բաշխումը")));
        const QString charts = pdfText(pdf, 2);
        for (const char* const expected : {"Միջին գնահատականն ըստ առարկաների", "Գնահատականների բաշխումը", "Հանրահաշիվ",
                                           "Միջինը 4,0-ից ցածր աշակերտներ (2)"})
            QVERIFY2(charts.contains(QString::fromUtf8(expected)), qPrintable(charts));
        // The charts' page is part of the report's numbering: page 2 of 2, with or without spaces
        // around the stroke.
        QVERIFY(charts.contains(QRegularExpression(QStringLiteral("\\b2\\s*/\\s*2\\b"))));
        // Both axes of the averages whole on paper, not cut down to "…" for want of room.
        QVERIFY2(charts.contains(QRegularExpression(QStringLiteral("\\b0 +1 +2 +3 +4 +5 +6 +7 +8 +9 +10\\b"))),
                 qPrintable(charts));
        // The axis title has to fill a line by itself. The longer chart title starts with the same
        // words, so a plain search would be met by that title alone.
        QVERIFY2(charts.contains(
                     QRegularExpression(QStringLiteral("^ *Միջին գնահատական *$"), QRegularExpression::MultilineOption)),
                 qPrintable(charts));

        bool opened = false;
        // The callback is ready before the click, as the click opens the modal window.
        whenModal<ClassOverviewWindow>([&](ClassOverviewWindow* shown) {
            opened = true;
            QCOMPARE(shown->semesterChooser()->currentIndex(), 1);
            // The same values as in the window test for the second semester, so the dialog handed
            // over its semester and not the first one.
            QCOMPARE(barValues(shown->averagesView()), QList<double>({3.5, 5.0}));
        });
        dialog.findChild<QPushButton*>(QStringLiteral("overview"))->click();
        QVERIFY(opened);
    }
};

QTEST_MAIN(TestClassOverview)
#include "tst_classoverview.moc"
