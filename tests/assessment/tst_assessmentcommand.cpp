/*
 * Starts the main window on a school file made from the fixture's database and follows the results
 * command from the student list into the dialog. One test enters two subjects, closes the window
 * and reads the rows back from the reopened file; the other tries each way to the dialog with and
 * without a marked student. Both call saveAsSchoolFile first and pass its path to withWindow,
 * whose callback has to call showStudents before it uses the student list.
 */
#include "assessmentfixture.h"
#include "db/schoolschema.h"
#include "res/assessmentdialogids.h"
#include "res/maindialogids.h"
#include "support/contextmenu.h"
#include "support/listhelpers.h"
#include "support/typing.h"
#include "support/unexpecteddialogs.h"

#include <QPushButton>
#include <QTimer>

namespace {

const QString resultsEntry = QStringLiteral("Գնահատականներ");

// The fixture's database as a school file named on the command line, unpacked as at start.
QString saveAsSchoolFile(const AssessmentFixture& fixture)
{
    const QString schoolFile = fixture.home().filePath(QStringLiteral("school.dprc"));
    // The file is opened only if it was saved. A failure just prints a warning and the path is
    // returned all the same, so the test goes on to its own checks.
    if (!SaveSchoolFile(schoolFile).ok() || !OpenSchoolFile(schoolFile, checkSchoolSchema).ok())
        qWarning("the school file was not saved and opened");
    return schoolFile;
}

// Lists the students of the one class; Պետրոսյան (id 2) is row 0, Սարգսյան (id 1) row 1.
ListView* showStudents(CPelorinDlg* window)
{
    // The stored choice names no school; the fixture's classes are school 1's.
    window->session().schoolId = 1;
    clickRow(classList(window), 0);
    return studentList(window);
}

// Watches for the results dialog for a while; records what it was opened for and closes it.
struct DialogSeen
{
    bool opened = false;
    bool stop = false;
    // The defaults -1 and 0 differ from the expected student 1, grade 7 and two subjects, so
    // values that were never recorded cannot pass.
    int studentId = -1;
    int classNumber = 0;
    int subjects = 0;
};
// Polls every 10 ms, at most 201 times, which is about two seconds. Each pending timer holds its
// own share of seen, so a poll that fires after the test function has returned still finds valid
// data.
void watchForResults(std::shared_ptr<DialogSeen> seen, CPelorinDlg* window, int triesLeft = 200)
{
    // The command that opens the dialog blocks its caller, so the look-out has to run from a
    // timer, which the dialog's own event loop keeps serving.
    QTimer::singleShot(10, [seen, window, triesLeft] {
        // Tested before anything else: once stop is set the window may be gone, and the raw
        // pointer must not be used.
        if (seen->stop)
            return;
        if (auto* const dialog = qobject_cast<CGnahatum*>(QApplication::activeModalWidget())) {
            seen->opened = true;
            seen->studentId = window->session().studentId;
            seen->classNumber = window->session().classNumber;
            seen->subjects = dialog->item<DropDownList>(IDC_SUBJECT_LIST)->count();
            // Ends the dialog's loop, so the command that the test is waiting on returns.
            dialog->done(IDCANCEL);
            return;
        }
        if (triesLeft > 0)
            watchForResults(seen, window, triesLeft - 1);
    });
}

enum class Way { ContextMenu, ContextMenuKeys, Shortcut, HiddenButton };

} // namespace

// Lets QTest keep a Way in a data column. The macro has to stand at global scope, hence its place
// after the unnamed namespace.
Q_DECLARE_METATYPE(Way)

class TestAssessmentCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void resultsOfTwoSubjectsReachTheSchoolFile()
    {
        AssessmentFixture fixture;
        const QString schoolFile = saveAsSchoolFile(fixture);
        const struct
        {
            int subject;
            QStringList values;
        } entered[] = {{1, {"9", "7", "5", "10", "8", "0"}}, {3, {"10", "10", "9", "9", "8", "8"}}};
        MainWindowFixture::withWindow(
            [&](CPelorinDlg* window) {
                ListView* const students = showStudents(window);
                QCOMPARE(students->itemCount(), 2);
                // Each pass opens a new dialog from the menu, so the second subject is stored by a
                // separate save.
                for (const auto& entry : entered) {
                    whenModal<CGnahatum>([&](CGnahatum* dialog) {
                        auto* const subjects = dialog->item<DropDownList>(IDC_SUBJECT_LIST);
                        subjects->setFocus();
                        // The index is looked up by subject id, since the two differ: grade 7
                        // lists only subjects 1 and 3, which puts id 3 at index 1.
                        MainWindowFixture::choose(subjects, subjects->findData(entry.subject));
                        // Typed as a user does: each result, then Enter to the next field.
                        for (int k = 0; k < 6; ++k) {
                            auto* const edit = dialog->item<QLineEdit>(IDC_RESULTS[k]);
                            edit->setFocus();
                            edit->selectAll();
                            typeText(edit, entry.values[k]);
                            pressEnter(edit);
                        }
                        // Enter in the sixth result leaves the focus on the save button but does
                        // not press it, so the click below is what saves.
                        QCOMPARE(dialog->focusWidget(), dialog->GetDlgItem(IDOK));
                        QTest::mouseClick(dialog->item<QPushButton>(IDOK), Qt::LeftButton);
                    });
                    // Row 1 is student 1, the first number in both rows expected at the end. The
                    // callback above must already be queued, because this call opens the dialog.
                    chooseFromContextMenu(students, 1, resultsEntry);
                }
                window->close();
                QVERIFY(!window->isVisible());
            },
            SchoolState::FromCommandLine, schoolFile);
        QVERIFY(fixture.messages.empty());
        // The message argument is evaluated even when the check passes, and front() on an empty
        // container is undefined, hence the second test for empty.
        QVERIFY2(fixture.reports.empty(), qPrintable(fixture.reports.empty() ? QString() : fixture.reports.front()));

        // Reopened: exactly these rows.
        QTemporaryDir scratch;
        // A new, empty work folder makes sure the rows come out of the school file and not from
        // the database the window worked on.
        g_szWorkDir = scratch.path();
        QVERIFY(OpenSchoolFile(schoolFile, checkSchoolSchema).ok());
        QCOMPARE(AssessmentFixture::results(),
                 (QStringList {QStringLiteral("1|1|9|7|5|10|8|0"), QStringLiteral("1|3|10|10|9|9|8|8")}));
    }

    void everyWayOpensTheResultsOfTheMarkedStudent_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("marked");
        for (const bool marked : {true, false}) {
            const char* const what = marked ? "marked" : "none marked";
            QTest::addRow("context menu, %s", what) << Way::ContextMenu << marked;
            QTest::addRow("context menu by keys, %s", what) << Way::ContextMenuKeys << marked;
            QTest::addRow("F4, %s", what) << Way::Shortcut << marked;
            QTest::addRow("hidden results button, %s", what) << Way::HiddenButton << marked;
        }
    }
    void everyWayOpensTheResultsOfTheMarkedStudent()
    {
        AssessmentFixture fixture;
        const QString schoolFile = saveAsSchoolFile(fixture);
        QFETCH(Way, way);
        QFETCH(bool, marked);
        auto seen = std::make_shared<DialogSeen>();
        MainWindowFixture::withWindow(
            [&](CPelorinDlg* window) {
                ListView* const students = showStudents(window);
                // -1 stands for no row, for the cases where no student is marked.
                const int row = marked ? 1 : -1;
                if (marked)
                    clickRow(students, row);
                students->setFocus();
                // Has to start before the command, which does not return while the dialog is open.
                watchForResults(seen, window);
                auto* const button = window->item<QPushButton>(IDC_ASSESSMENT);
                QVERIFY(button->isHidden());
                switch (way) {
                case Way::ContextMenu:
                case Way::ContextMenuKeys:
                    chooseFromContextMenu(students, row, resultsEntry, way == Way::ContextMenuKeys);
                    break;
                case Way::Shortcut:
                    QTest::keyClick(students, Qt::Key_F4);
                    break;
                case Way::HiddenButton:
                    // click() works on a hidden button as long as it is enabled; a simulated mouse
                    // click would need a visible one.
                    button->click();
                    break;
                }
                // Gives the 10 ms polls time to notice a dialog that opens late, which matters
                // where none may open.
                QTest::qWait(50);
                seen->stop = true;
            },
            SchoolState::FromCommandLine, schoolFile);
        // Covers both directions: a marked student must lead to the dialog, and without one it
        // must stay closed.
        QCOMPARE(seen->opened, marked);
        if (marked) {
            QCOMPARE(seen->studentId, 1);
            QCOMPARE(seen->classNumber, 7);
            QCOMPARE(seen->subjects, 2);
        }
        QVERIFY2(fixture.reports.empty(), qPrintable(fixture.reports.empty() ? QString() : fixture.reports.front()));
    }
};

QTEST_MAIN(TestAssessmentCommand)
#include "tst_assessmentcommand.moc"
