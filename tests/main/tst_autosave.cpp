/*
 * Changes a school through the window's own controls and reads the school file on disk while the
 * window is still open, to see the change arrive there. Each test makes a school file and, apart
 * from the one about a school still being chosen, opens it through the toolbar. Waiting is done
 * with retrying checks, which keep the event loop running so that delayed saves can start.
 * Statements run with execute go to the database directly, without passing through the window, and
 * the closing test uses this to prepare states of very different size. The fixture gathers
 * messages and reports, so the tests can also tell how often the user was told something.
 */
#include "classes/cclasses.h"
#include "main/maintoolbar.h"
#include "main/schoolfileautosave.h"
#include "res/classdialogids.h"
#include "res/maindialogids.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "support/studenteditor.h"
#include "support/unexpecteddialogs.h"
#include "ui/listview.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QToolBar>

namespace {

// Reads the school file itself, not the working database, so a class appears here only once it has
// been saved. Ordering by Class_ID gives the order of adding: "7" comes with the file and added
// classes follow.
QStringList classesIn(const QString& schoolFile)
{
    return MainWindowFixture::columnInSchoolFile(schoolFile,
                                                 QStringLiteral("SELECT SubClass_ID FROM Classes ORDER BY Class_ID"));
}

// The path is queued before the command is triggered, because the file dialog asks for it during
// the trigger. The session is checked at once, so opening has to be finished when trigger()
// returns.
void openThroughToolbar(MainWindowFixture& fixture, CPelorinDlg* window, const QString& schoolFile)
{
    fixture.fileNames.push_back(schoolFile);
    toolbarCommand(window->findChild<QToolBar*>(), ResourceId::CommandOpen)->trigger();
    QCOMPARE(window->session().schoolFile, schoolFile);
}

// Registers what to do in the class editor, then presses the button that opens it. Numbers start
// at 1 and list positions at 0, so class 3 is chosen at position 2.
void addClassOfNumber(CPelorinDlg* window, int number)
{
    whenModal<CClasses>([number](CClasses* editor) {
        MainWindowFixture::choose(editor->item<DropDownList>(IDC_CLASS_NUMBER_LIST), number - 1);
        QTest::mouseClick(editor->item<QPushButton>(IDOK), Qt::LeftButton);
    });
    QTest::mouseClick(window->item<QPushButton>(IDC_ADD_CLASS), Qt::LeftButton);
}

// Long enough for a save to have happened on a busy machine; the window stays open all along,
// so nothing but the saving after each change can have written the school file.
constexpr int kSavedWithinMs = 10000;

} // namespace

// The school file on disk follows every stored change while the window stays open.
class TestAutosave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    // Each row names a change, a query on the school file and the result expected after saving.
    // The query must give something else before the change, or the test could not tell that a save
    // took place.
    void storedChangesReachTheSchoolFileWithoutClosing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        const QString students = QStringLiteral("SELECT LastName FROM Students ORDER BY Student_ID");
        const QString classes = QStringLiteral("SELECT SubClass_ID FROM Classes ORDER BY Class_ID");
        QTest::newRow("class added") << "add class" << classes << QStringList {"7", "3"};
        QTest::newRow("class removed") << "remove class" << classes << QStringList {};
        QTest::newRow("student added") << "add student" << students << QStringList {"Ավագյան", "Բաբայան"};
        // The condition leaves out the name the director has at first, so the query finds nothing
        // before the change and one lengthened name after it.
        QTest::newRow("school details changed")
            << "confirm details" << QStringLiteral("SELECT DirLastName FROM Schools WHERE DirLastName <> 'Սարգսյան'")
            << QStringList {"Սարգսյանց"};
    }
    void storedChangesReachTheSchoolFileWithoutClosing()
    {
        QFETCH(QString, change);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        MainWindowFixture fixture;
        const QString schoolFile = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        MainWindowFixture::withWindow(
            [&](CPelorinDlg* window) {
                openThroughToolbar(fixture, window, schoolFile);
                QVERIFY(window->windowTitle().startsWith(QStringLiteral("school.dprc")));
                QVERIFY(!window->isWindowModified());
                const QStringList before = MainWindowFixture::columnInSchoolFile(schoolFile, query);
                // Guards the data rows: if the expected result were already in the file, the wait
                // further down would succeed without any save.
                QVERIFY(before != expected);

                if (change == "add class") {
                    addClassOfNumber(window, 3);
                } else if (change == "remove class") {
                    clickRow(classList(window), 0);
                    QTest::mouseClick(window->item<QPushButton>(IDC_DELETE_CLASS), Qt::LeftButton);
                } else if (change == "add student") {
                    clickRow(classList(window), 0);
                    // The first editor is filled in and confirmed, after which an editor opens
                    // again for a next student; the second reaction cancels that one.
                    answerEditors(
                        {[](CStudent* editor) {
                             StudentEntry {
                                 QStringLiteral("Բաբայան"), QStringLiteral("Լիլիթ"), QStringLiteral("Արմենի"), 12, 4,
                                 QLatin1Char('f')}
                                 .enterInto(editor);
                             clickEditorButton(editor, IDOK);
                         },
                         [](CStudent* editor) { editor->done(IDCANCEL); }});
                    QTest::mouseClick(window->item<QPushButton>(IDC_ADD_STUDENT), Qt::LeftButton);
                } else {
                    // The same button is pressed twice, first to open the details for editing and
                    // then to confirm them. End puts the cursor behind the name, so the letter is
                    // appended and Սարգսյան becomes Սարգսյանց.
                    QTest::mouseClick(window->item<QPushButton>(IDOK), Qt::LeftButton);
                    auto* const lastName = window->item<QLineEdit>(IDC_DIRECTOR_LAST_NAME);
                    lastName->setFocus();
                    QTest::keyClick(lastName, Qt::Key_End);
                    typeText(lastName, QStringLiteral("ց"));
                    QTest::mouseClick(window->item<QPushButton>(IDOK), Qt::LeftButton);
                }
                // Checked straight after the change, without waiting, because the mark goes away
                // again once the save is done.
                QVERIFY2(window->isWindowModified(), "a change waiting to be saved is marked in the title");
                QVERIFY(window->windowTitle().contains(QStringLiteral("school.dprc")));

                QTRY_COMPARE_WITH_TIMEOUT(MainWindowFixture::columnInSchoolFile(schoolFile, query), expected,
                                          kSavedWithinMs);
                // Retried separately, since the new contents may be readable in the file a little
                // before the window clears its mark.
                QTRY_VERIFY(!window->isWindowModified());
                // Removing a class is the one change here that may bring up a message; the others
                // must be saved without a word.
                QVERIFY2(fixture.messages.empty() || change == "remove class",
                         qPrintable(fixture.messages.empty() ? QString() : fixture.messages.front()));
                QVERIFY(fixture.reports.empty());
            },
            SchoolState::New);
    }

    // A burst of changes is saved as a whole, and the working database stays in use.
    void aBurstOfChangesIsSavedWhole()
    {
        MainWindowFixture fixture;
        const QString schoolFile = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            openThroughToolbar(fixture, window, schoolFile);
            // Four classes join the one already there. A save may happen between two of them, so
            // the check below waits for the full list of five.
            for (const int number : {2, 4, 6, 8})
                addClassOfNumber(window, number);
            QTRY_COMPARE_WITH_TIMEOUT(classesIn(schoolFile), (QStringList {"7", "2", "4", "6", "8"}), kSavedWithinMs);
            QVERIFY(QFile::exists(workingDatabasePath()));
            QCOMPARE(classList(window)->itemCount(), 5);
        });
    }

    // Closing while a save is still packing an older, larger state of the school: the older
    // state never lands after the newer one.
    void closingWaitsForASaveInProgress()
    {
        // Starts a slow save of a large state, makes the state small while that save is running,
        // and closes the window. Had the older state been written last, the file would hold
        // classes 7 and 3 and two students.
        MainWindowFixture fixture;
        const QString schoolFile = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            openThroughToolbar(fixture, window, schoolFile);
            // Bytes that do not compress take their time to pack.
            MainWindowFixture::execute(
                "INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex) "
                "VALUES (1, 1, randomblob(40000000), 'Բ', 'Գ', 1, 1, 2010, 1)");
            // The large student was inserted behind the window's back; adding a class through the
            // window is what sets off the save that includes it.
            addClassOfNumber(window, 3);
            QElapsedTimer waited;
            waited.start();
            // The snapshot file is the sign that a save has begun. Events are handled in slices of
            // at most 5 ms, so the loop notices the file soon after it appears, and the elapsed
            // time ends the loop if it never does.
            while (!QFile::exists(snapshotDatabasePath()) && waited.elapsed() < kSavedWithinMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QVERIFY2(QFile::exists(snapshotDatabasePath()), "no save started");
            // The newer state is small, so that closing packs it long before the older one is packed.
            MainWindowFixture::execute("DELETE FROM Students WHERE Name = 'Բ'");
            // Deleting the row alone leaves its pages in the database file; VACUUM gives the space
            // back and makes the newer state really small.
            MainWindowFixture::execute("VACUUM");
            MainWindowFixture::execute("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) "
                                       "VALUES (1, 4, 1, 1)");
            window->close();
        });
        // Class 4 was added after the snapshot appeared and without using the window, so its
        // presence shows that the state at closing was the one kept.
        QCOMPARE(classesIn(schoolFile), (QStringList {"7", "3", "4"}));
        QCOMPARE(MainWindowFixture::columnInSchoolFile(schoolFile, QStringLiteral("SELECT COUNT(*) FROM Students")),
                 QStringList {"1"});
    }

    // A school file that cannot be written is said once; its work is saved when it can be again.
    void aFailedSaveIsSaidOnceAndTriedAgain()
    {
        MainWindowFixture fixture;
        QDir home(fixture.home().path());
        // The school file gets a folder of its own, so that renaming the folder makes the path
        // unreachable while the rest of the home folder stays in place.
        QVERIFY(home.mkdir(QStringLiteral("stick")));
        const QString made = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        const QString schoolFile = home.filePath(QStringLiteral("stick/school.dprc"));
        QVERIFY(QFile::rename(made, schoolFile));
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            openThroughToolbar(fixture, window, schoolFile);
            // The stick is pulled out.
            QVERIFY(home.rename(QStringLiteral("stick"), QStringLiteral("away")));
            addClassOfNumber(window, 3);
            QTRY_COMPARE_WITH_TIMEOUT(fixture.messages.size(), size_t(1), kSavedWithinMs);
            QVERIFY(fixture.messages.front().startsWith(QStringLiteral("Չհաջողվեց պահպանել դպրոցի ֆայլը")));
            QVERIFY(window->isWindowModified());
            // A second change while the folder is away must not bring a second message; the count
            // is compared again at the end.
            addClassOfNumber(window, 4);

            QVERIFY(home.rename(QStringLiteral("away"), QStringLiteral("stick")));
            // Nothing is changed after the folder returns, so the save has to come from a repeated
            // attempt. That attempt may be a whole retryMs away, hence the longer limit, and it
            // must bring both classes.
            QTRY_COMPARE_WITH_TIMEOUT(classesIn(schoolFile), (QStringList {"7", "3", "4"}),
                                      SchoolFileAutosave::retryMs + kSavedWithinMs);
            QTRY_VERIFY(!window->isWindowModified());
            QCOMPARE(fixture.messages.size(), size_t(1));
        });
    }

    // Before its confirmation a new school has no school file: nothing is saved or marked.
    void aSchoolBeingChosenIsNotSaved()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnNew();
            MainWindowFixture::choose(window->item<DropDownList>(IDC_STATE_LIST), 1);
            // That nothing happens cannot be waited for with a retrying check, so the test lets
            // twice the save delay pass and then looks.
            QTest::qWait(SchoolFileAutosave::delayMs * 2);
            QVERIFY(!window->isWindowModified());
            QCOMPARE(window->windowTitle(), QStringLiteral("Varkemo - Աշակերտների մուտքագրման համակարգ"));
            QVERIFY(QDir(fixture.home().path()).entryList({QStringLiteral("*.dprc")}).isEmpty());
            QVERIFY(fixture.messages.empty());
        });
    }
};

QTEST_MAIN(TestAutosave)
#include "tst_autosave.moc"
