/*
 * Checks what closing the main window does with the school's data: when it saves, under which
 * name, what it asks first and what it leaves behind. Each test prepares the state inside
 * withWindow, closes the window there, and then compares the files on disk and the messages the
 * fixture collected. Answers to questions are put in the fixture before the close that needs them.
 * The global working folder decides which database the helpers read, so code that opens another
 * school file switches it for a while and then puts it back.
 */
#include "main/mainmessages.h"
#include "main/schoolfilename.h"
#include "res/maindialogids.h"
#include "support/mainwindowfixture.h"
#include "support/unexpecteddialogs.h"

#include <QFile>

namespace {

// The school comes last because choosing a region fills the school list. The state is taken from
// row 1, the region from row 0.
void chooseSchool(CPelorinDlg* window, int school)
{
    window->OnNew();
    MainWindowFixture::choose(window->item<DropDownList>(IDC_STATE_LIST), 1);
    MainWindowFixture::choose(window->item<DropDownList>(IDC_REGION_LIST), 0);
    MainWindowFixture::choose(window->item<DropDownList>(IDC_SCHOOL_LIST), school);
}

// Unpacks the file into a scratch folder and counts there, before the working folder is put back.
// A file that cannot be opened gives -1, since an empty query result would also read as 0.
int classesIn(const QString& schoolFile)
{
    const QString workDir = g_szWorkDir;
    QTemporaryDir scratch;
    g_szWorkDir = scratch.path();
    const bool opened = OpenSchoolFile(schoolFile, checkSchoolSchema).ok();
    const int count = MainWindowFixture::column("SELECT COUNT(*) FROM Classes").value(0).toInt();
    g_szWorkDir = workDir;
    return opened ? count : -1;
}

// One test inserts this same row three times and counts three, so it depends on the schema
// accepting repeated class numbers.
const char* const insertClass
    = "INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (1, 5, 1, 1)";

} // namespace

class TestClosing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void closingRewritesTheCurrentSchoolFile()
    {
        MainWindowFixture fixture;
        const QString schoolFile = fixture.home().filePath(QStringLiteral("school.dprc"));
        QVERIFY(QFile::copy(QStringLiteral(PELORIN_TEMPLATE_FILE), schoolFile));
        // The result is carried out of the lambda, so a check that fails and returns early inside
        // it still leaves false here.
        bool closed = false;
        MainWindowFixture::withWindow(
            [&](CPelorinDlg* window) {
                MainWindowFixture::execute(insertClass);
                window->close();
                closed = !window->isVisible();
                QVERIFY(!window->session().isConnected());
            },
            SchoolState::New, schoolFile);
        QVERIFY(closed);
        // The template brings no classes, so a count of 1 can only be the row inserted before
        // closing.
        QCOMPARE(classesIn(schoolFile), 1);
        // A successful close also clears the working folder of its files.
        QCOMPARE(QDir(g_szWorkDir).entryList(QDir::Files), QStringList());
        QVERIFY(fixture.messages.empty());
    }

    // Without a chosen school there is nothing to name a school file after: nothing is written or asked.
    void closingWithoutChoiceWritesNothing()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->OnNew();
            window->close();
            QVERIFY(!window->isVisible());
        });
        QCOMPARE(QDir(fixture.home().path()).entryList({QStringLiteral("*.dprc")}, QDir::Files), QStringList());
        QVERIFY(fixture.messages.empty());
        QCOMPARE(QDir(g_szWorkDir).entryList(QDir::Files), QStringList());
    }

    void closingUnconfirmedSchoolUsesItsName()
    {
        MainWindowFixture fixture;
        QString expected;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            chooseSchool(window, 1);
            // The name is built from the choices in the window, so it has to be taken before
            // closing.
            expected = BuildSchoolFileName(*window);
            window->close();
        });
        QVERIFY(expected.endsWith(QStringLiteral(".dprc")));
        // Zero means that the file was written and has no classes; a file that was not written
        // would give -1.
        QCOMPARE(classesIn(expected), 0);
        QVERIFY(fixture.messages.empty());
    }

    void existingFileIsReplacedOnlyWhenTheUserSaysSo_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("classesAfter");
        // Refusing keeps the three stored classes, while agreeing leaves the one class of the
        // window's own database.
        QTest::newRow("no") << int(IDCANCEL) << 3;
        QTest::newRow("yes") << int(IDOK) << 1;
    }
    void existingFileIsReplacedOnlyWhenTheUserSaysSo()
    {
        MainWindowFixture fixture;
        QFETCH(int, answer);
        QFETCH(int, classesAfter);
        QString fileName;
        fixture.answers = {answer};
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            chooseSchool(window, 0);
            fileName = BuildSchoolFileName(*window);
            // A stored school file of that name with three classes.
            const QString workDir = g_szWorkDir;
            // The stored file is made in a scratch folder, and the folder is switched back before
            // the next insert, so that one reaches the window's database.
            QTemporaryDir scratch;
            g_szWorkDir = scratch.path();
            QVERIFY(OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema).ok());
            for (int i = 0; i < 3; ++i)
                MainWindowFixture::execute(insertClass);
            QVERIFY(SaveSchoolFile(fileName).ok());
            g_szWorkDir = workDir;

            MainWindowFixture::execute(insertClass);
            window->close();
            // The window closes with either answer; only the file on disk differs.
            QVERIFY(!window->isVisible());
        });
        QCOMPARE(fixture.messages, std::deque<QString> {MainMessage::replaceExistingFile(fileName)});
        QCOMPARE(classesIn(fileName), classesAfter);
    }

    void failedSaveAsksBeforeClosing()
    {
        MainWindowFixture fixture;
        // The folder "gone" is never created, so saving has to fail.
        const QString schoolFile = fixture.home().filePath(QStringLiteral("gone/school.dprc"));
        // The answers are used in order: the first close is refused, the second goes through.
        fixture.answers = {IDCANCEL, IDOK};
        MainWindowFixture::withWindow(
            [&](CPelorinDlg* window) {
                MainWindowFixture::execute(insertClass);
                window->close();
                // "No": the window stays, with its working database and recordset.
                QVERIFY(window->isVisible());
                QCOMPARE(fixture.messages.size(), 1u);
                const QString& question = fixture.messages.front();
                // Only fixed parts of the question are compared: its first line, the kind of
                // failure on the second, and the ending.
                QVERIFY2(question.startsWith(MainMessage::closeWithoutSaving(schoolFile, {}).section('\n', 0, 0)),
                         qPrintable(question));
                QVERIFY(question.contains(
                    MainMessage::closeWithoutSaving(schoolFile, {SchoolFileError::TargetUnwritable, {}})
                        .section('\n', 1, 1)));
                QVERIFY(question.endsWith(QStringLiteral("Փակե՞լ ծրագիրն առանց պահպանելու")));
                QVERIFY(QFile::exists(workingDatabasePath()));
                QVERIFY(window->session().isConnected());
                // Filling the list reads through the recordset, so a closed one would show up
                // among the reports.
                window->classes()->FillClassList();
                QVERIFY(fixture.reports.empty());

                // "Yes": the window closes; the unsaved database is left in the working folder.
                window->close();
                QVERIFY(!window->isVisible());
            },
            SchoolState::New, schoolFile);
        QCOMPARE(fixture.messages.size(), size_t(2));
        QVERIFY(!QFile::exists(schoolFile));
        // The window is gone, yet the class can still be read from the working folder.
        QCOMPARE(MainWindowFixture::column("SELECT COUNT(*) FROM Classes"), QStringList {"1"});
    }
};

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
