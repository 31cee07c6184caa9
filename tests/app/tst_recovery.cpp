/*
 * Leaves unsaved work behind in a home folder, starts the application again and checks what it
 * asks, where the work ends up and which school opens. The work comes from a killed process of the
 * real program, from storage calls whose session is never ended, or from files put in place by
 * hand. The restart runs in this process through startAgain, while the hook set in init records
 * each message and answers it from m_answers. One added class marks the work: a database with 1
 * class holds it, one with 0 does not. Expected answers must therefore be queued before the start
 * that uses them.
 */
#include "app/cpelorinapp.h"
#include "app/recoveryplace.h"
#include "app/sessionrecovery.h"
#include "app/startupmessages.h"
#include "db/schoolschema.h"
#include "db/sqlitehandles.h"
#include "main/cpelorindlg.h"
#include "res/resourceids.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "support/mainwindowfixture.h"
#include "support/modal.h"
#include "support/testhome.h"
#include "support/unexpecteddialogs.h"
#include "ui/cmesage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// The template has no classes, so after this statement a count of 1 means that the change arrived.
const char* const insertClass
    = "INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (1, 5, 1, 1)";

// Changes a database that a running program holds open.
bool change(const QString& database, const char* sql)
{
    // The handle is wrapped before the result is checked because sqlite3_open_v2 usually yields
    // one even when it fails, and that one needs closing too. Without SQLITE_OPEN_CREATE a wrong
    // path fails instead of making an empty database.
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(database).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const SqliteHandle db(raw);
    if (opened != SQLITE_OK)
        return false;
    // The other connection may hold a lock just now; SQLite then retries for up to 10 seconds
    // before it reports the database as busy.
    sqlite3_busy_timeout(db.get(), 10000);
    return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The number of classes a school file holds, -1 when it cannot be opened.
int classesIn(const QString& schoolFile)
{
    // A failed query gives no number in the first row, or no row at all, for which value(0) is an
    // empty string. Both fail in toInt and become -1, so a damaged file is not mistaken for one
    // with 0 classes.
    const QStringList count
        = MainWindowFixture::columnInSchoolFile(schoolFile, QStringLiteral("SELECT COUNT(*) FROM Classes"));
    bool isNumber = false;
    const int classes = count.value(0).toInt(&isNumber);
    return isNumber ? classes : -1;
}

// Sets the modification time that decides whether a school file counts as newer than the left
// work. The file is opened for writing because setFileTime needs an open file; ReadWrite keeps its
// content.
bool setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}

// Gives bare names in sorted order and does not look into subfolders. A folder that does not exist
// gives an empty list, the same as one without school files.
QStringList schoolFilesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.dprc")}, QDir::Files, QDir::Name);
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void init()
    {
        m_messages.clear();
        m_answers.clear();
        m_windowShown = false;
        m_openSchoolFile.clear();
        CMesage::setTestHook([this](const CMesage& message) {
            m_messages << message.m_strText;
            // A plain notice is closed with OK and uses up no answer, so m_answers lists only
            // replies to real questions. With {IDCANCEL, IDOK} the first question gets IDCANCEL
            // and the second IDOK; once the list is empty, questions get IDOK.
            if (message.m_bOkOnly && !message.m_bSaveQuestion)
                return int(IDOK);
            return m_answers.isEmpty() ? int(IDOK) : m_answers.takeFirst();
        });
    }
    void cleanup() { failOnUnexpectedDialogs(); }

    // Answers to the question: Recover (IDOK), Later (IDNO), Discard (IDCANCEL, then the second
    // question), or no answer at all.
    void killedSessionIsOffered_data()
    {
        QTest::addColumn<bool>("fromSchoolFile");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("outcome");
        const QList<int> recover {IDOK};
        const QList<int> later {IDNO};
        const QList<int> discard {IDCANCEL, IDOK};
        // Cancelling the second question leaves the work undecided, so the row expects the same
        // outcome as Later.
        const QList<int> discardTakenBack {IDCANCEL, IDCANCEL};
        const QList<int> dismissed {CMesage::Dismissed};
        QTest::newRow("school file, recovered") << true << recover << "recovered";
        QTest::newRow("school file, later") << true << later << "later";
        QTest::newRow("school file, discarded") << true << discard << "discarded";
        QTest::newRow("school file, discarding taken back") << true << discardTakenBack << "later";
        QTest::newRow("school file, question closed") << true << dismissed << "later";
        QTest::newRow("new school, recovered") << false << recover << "recovered";
        QTest::newRow("new school, discarded") << false << discard << "discarded";
    }
    void killedSessionIsOffered()
    {
        QFETCH(bool, fromSchoolFile);
        QFETCH(QList<int>, answers);
        QFETCH(QString, outcome);
        TestHome home;
        const QString schoolFile = home.filePath(QStringLiteral("Շիրակ_school.dprc"));
        QVERIFY(QFile::copy(QStringLiteral(PELORIN_TEMPLATE_FILE), schoolFile));
        // QFile::copy takes over the permissions of its source, so a read-only template would give
        // a school file that can be neither given a new time nor saved to.
        QVERIFY(QFile::setPermissions(schoolFile, QFile::ReadOwner | QFile::WriteOwner));
        // Being a minute old, the school file is clearly older than the work left by the kill, so
        // recovering may write into it.
        QVERIFY(setModified(schoolFile, QDateTime::currentDateTime().addSecs(-60)));
        runAndKill(home, fromSchoolFile ? QStringList {schoolFile} : QStringList {});
        // A failed check inside runAndKill returns only from that helper, so the test has to stop
        // here by itself.
        if (QTest::currentTestFailed())
            return;

        m_answers = answers;
        startAgain();

        const QString question = StartupMessage::recoverWork(fromSchoolFile ? schoolFile : QString());
        QVERIFY(!m_messages.isEmpty());
        QCOMPARE(m_messages.first(), question);
        QVERIFY(m_windowShown);
        // Whatever the answer, the work is kept in the recovery place.
        const QStringList copies = schoolFilesIn(home.workFolder() + "/recovery");
        QCOMPARE(copies.size(), 1);
        QCOMPARE(classesIn(home.workFolder() + "/recovery/" + copies[0]), 1);

        // The home folder also holds the copied school file in every row; the filter leaves only
        // files that the recovery made.
        const QStringList created = schoolFilesIn(home.path()).filter(QStringLiteral("վերականգնված_"));
        if (outcome == "recovered") {
            // Work from a school file goes back into that file and creates no other; work from a
            // new school gets one new file. value(0) gives an empty name instead of failing when
            // nothing was created, and the size check below then reports it.
            const QString recovered = fromSchoolFile ? schoolFile : home.filePath(created.value(0));
            QCOMPARE(created.size(), fromSchoolFile ? 0 : 1);
            QCOMPARE(m_messages, QStringList({question, StartupMessage::workRecovered(recovered)}));
            QCOMPARE(classesIn(recovered), 1);
            // The recovered school is the one the window opens.
            QCOMPARE(m_openSchoolFile, recovered);
        } else {
            QCOMPARE(classesIn(schoolFile), 0);
            QCOMPARE(created, QStringList());
            QCOMPARE(m_openSchoolFile, QString());
            if (outcome == "discarded")
                QCOMPARE(m_messages.at(1),
                         StartupMessage::confirmDiscard(home.workFolder() + "/recovery/" + copies[0]));
        }

        // The next start asks again only about work left for later.
        m_messages.clear();
        // Later is queued in case the question returns. It keeps the work for another time,
        // whereas an empty list would answer IDOK and recover it.
        m_answers = {IDNO};
        startAgain();
        if (outcome == "later")
            QCOMPARE(m_messages, QStringList {question});
        else
            QCOMPARE(m_messages, QStringList());
    }

    // A killed session whose work is all in its school file leaves nothing to ask about.
    void sessionWithNothingUnsavedAsksNothing_data()
    {
        QTest::addColumn<bool>("changedAndSaved");
        QTest::newRow("untouched") << false;
        QTest::newRow("every change saved") << true;
    }
    void sessionWithNothingUnsavedAsksNothing()
    {
        QFETCH(bool, changedAndSaved);
        TestHome home;
        const QString schoolFile = home.filePath(QStringLiteral("school.dprc"));
        QVERIFY(QFile::copy(QStringLiteral(PELORIN_TEMPLATE_FILE), schoolFile));
        QVERIFY(QFile::setPermissions(schoolFile, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QDir().mkpath(home.workFolder()));
        // No application has run in this home yet, so the work folder is set by hand before the
        // storage calls below.
        g_szWorkDir = home.workFolder();
        QVERIFY(OpenSchoolFile(schoolFile, checkSchoolSchema));
        if (changedAndSaved) {
            QVERIFY(change(workingDatabasePath(), insertClass));
            // The class was added through a second connection, so this save has to pick it up from
            // the working database. The count of 1 at the end confirms that it did.
            QVERIFY(SaveSchoolFile(schoolFile, AfterSave::KeepWorkingDatabase));
        }

        startAgain();

        QCOMPARE(m_messages, QStringList());
        QVERIFY(m_windowShown);
        QCOMPARE(schoolFilesIn(home.workFolder() + "/recovery"), QStringList());
        QCOMPARE(classesIn(schoolFile), changedAndSaved ? 1 : 0);
    }

    // A school file that was saved after the work was left holds newer work and is not replaced.
    void newerSchoolFileIsNotReplaced()
    {
        TestHome home;
        leaveWorkingDatabase(home);
        const QString schoolFile = home.filePath(QStringLiteral("school.dprc"));
        recordWorkingDatabaseOrigin(schoolFile);
        // The first start uses up this answer and puts the work off. The second start finds the
        // list empty, so its question gets IDOK and the recovery goes ahead.
        m_answers = {IDNO};
        startAgain();
        QVERIFY(QFile::copy(QStringLiteral(PELORIN_TEMPLATE_FILE), schoolFile));
        QVERIFY(QFile::setPermissions(schoolFile, QFile::ReadOwner | QFile::WriteOwner));
        // A time 60 seconds ahead makes the school file newer than the work whatever the test's
        // own speed, so the recovery must choose a new file.
        QVERIFY(setModified(schoolFile, QDateTime::currentDateTime().addSecs(60)));

        m_messages.clear();
        startAgain();

        const QStringList created = schoolFilesIn(home.path()).filter(QStringLiteral("վերականգնված_"));
        QCOMPARE(created.size(), 1);
        QCOMPARE(m_messages.size(), 2);
        // The message goes on after this text, so only its beginning is compared.
        QVERIFY(m_messages[1].startsWith(StartupMessage::schoolFileNewer(schoolFile)));
        QCOMPARE(classesIn(schoolFile), 0);
        QCOMPARE(classesIn(home.filePath(created[0])), 1);
    }

    void unwritableOriginFallsBackToNewFile()
    {
        TestHome home;
        leaveWorkingDatabase(home);
        // The folder "gone" is never created, so no file can be written at this path.
        const QString gone = home.filePath(QStringLiteral("gone/school.dprc"));
        recordWorkingDatabaseOrigin(gone);

        startAgain();

        const QStringList created = schoolFilesIn(home.path());
        QCOMPARE(created.size(), 1);
        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(m_messages[0], StartupMessage::recoverWork(gone));
        // The second argument is left empty because its text is not known here. Dropping the last
        // character leaves a beginning that the real message shares.
        QVERIFY(m_messages[1].startsWith(StartupMessage::schoolFileNotWritten(gone, QString()).chopped(1)));
        QVERIFY(m_messages[1].endsWith(StartupMessage::workRecovered(home.filePath(created[0]))));
        QCOMPARE(classesIn(home.filePath(created[0])), 1);
        QVERIFY(m_windowShown);
    }

    void unsavableWorkIsKeptAndStartEnds()
    {
        TestHome home;
        // A folder in place of the working database looks like left work but cannot be read as a
        // file, so saving it has to fail.
        QVERIFY(QDir().mkpath(home.workFolder() + "/temp.mdb"));

        // A start that went on would show the main window and never return here.
        CPelorinApp app({QStringLiteral("pelorin")});
        QVERIFY(!app.InitInstance());

        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].startsWith(StartupMessage::workNotRecovered(home.workFolder() + "/temp.mdb", QString())));
        QVERIFY(QFileInfo(home.workFolder() + "/temp.mdb").isDir());
        QCOMPARE(schoolFilesIn(home.path()), QStringList());
    }

    // Copies are kept for 30 days, and longer while their question is still open.
    void oldCopiesAreRemoved()
    {
        TestHome home;
        QVERIFY(QDir().mkpath(home.workFolder() + "/recovery"));
        // RecoveryPlace::folder() is used below before any application has started, so the work
        // folder must be set first.
        g_szWorkDir = home.workFolder();
        const QDateTime now = QDateTime::currentDateTime();
        const auto copy = [&](const QString& name, int daysOld) {
            const QString path = RecoveryPlace::folder() + QLatin1Char('/') + name;
            QVERIFY(QFile::copy(QStringLiteral(PELORIN_TEMPLATE_FILE), path));
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
            QVERIFY(setModified(path, now.addDays(-daysOld)));
        };
        // The ages lie on both sides of the 30-day limit: 31 days goes and 29 stays. The 40-day
        // copy stays only because it is listed as unanswered.
        copy(QStringLiteral("old.dprc"), 31);
        copy(QStringLiteral("recent.dprc"), 29);
        copy(QStringLiteral("old-unanswered.dprc"), 40);
        // The empty second value stands for work without a school file, which is why the question
        // expected below is recoverWork with an empty path.
        RecoveryPlace::setUnanswered({{RecoveryPlace::folder() + QStringLiteral("/old-unanswered.dprc"), {}}});

        // Later keeps the question open, so the 40-day copy must still be there after the start.
        m_answers = {IDNO};
        startAgain();

        QCOMPARE(schoolFilesIn(RecoveryPlace::folder()),
                 QStringList({QStringLiteral("old-unanswered.dprc"), QStringLiteral("recent.dprc")}));
        QCOMPARE(m_messages, QStringList {StartupMessage::recoverWork(QString())});
    }

    // The first free name has no number, and the numbers then begin at 2: with the plain name and
    // _2 taken, the result ends in _3.
    void recoveryNamesNeverReplaceAFile_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList {} << QStringLiteral("վերականգնված_2026-03-07_09-05.dprc");
        QTest::newRow("taken") << QStringList {"վերականգնված_2026-03-07_09-05.dprc"}
                               << QStringLiteral("վերականգնված_2026-03-07_09-05_2.dprc");
        QTest::newRow("taken twice") << QStringList {"վերականգնված_2026-03-07_09-05.dprc",
                                                     "վերականգնված_2026-03-07_09-05_2.dprc"}
                                     << QStringLiteral("վերականգնված_2026-03-07_09-05_3.dprc");
    }
    void recoveryNamesNeverReplaceAFile()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        for (const QString& name : existing) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The 41 seconds do not appear in the name, so two recoveries within one minute want the
        // same name and need the number.
        const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 41));
        QCOMPARE(unusedRecoveryFileName(folder.path(), when), folder.filePath(expected));
    }

private:
    // Runs the real program in home, changes its working database behind it once its window is
    // up, and kills it.
    void runAndKill(const TestHome& home, const QStringList& arguments)
    {
        const QString ready = home.filePath(QStringLiteral("ready"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child process finds its work folder through HOME, which keeps it inside the test's
        // own folder.
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("PELORIN_TEST_READY_FILE"), ready);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PELORIN_OUTPUT_DIR "/pelorin"), arguments);
        QVERIFY(program.waitForStarted());
        // The ready file appears once the program is up; changing the database earlier could meet
        // a working database that is not there yet.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ready), 60000);
        QVERIFY(change(home.workFolder() + "/temp.mdb", insertClass));
        // On Unix this sends SIGKILL, which a process cannot catch, so the program has no chance
        // to save or tidy up.
        program.kill();
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QFile::remove(ready);
        // The working database must outlive the kill, as it is what the next start has to find.
        QVERIFY(QFile::exists(home.workFolder() + "/temp.mdb"));
    }

    // The working database of a session that never ended, with one class more than the template.
    static void leaveWorkingDatabase(const TestHome& home)
    {
        // Does in this process what a killed program would leave, without starting one. The
        // database is opened from the template, so callers that want another origin record it
        // afterwards.
        QVERIFY(QDir().mkpath(home.workFolder()));
        g_szWorkDir = home.workFolder();
        QVERIFY(OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema));
        QVERIFY(change(workingDatabasePath(), insertClass));
    }

    // Starts without a file argument, as a user would after a crash, and closes the main window as
    // soon as it appears so that InitInstance returns. m_windowShown is reset first because one
    // test may start several times.
    void startAgain()
    {
        m_windowShown = false;
        CPelorinApp app({QStringLiteral("pelorin")});
        whenModal<CPelorinDlg>([this](CPelorinDlg* window) {
            m_windowShown = true;
            m_openSchoolFile = window->session().schoolFile;
            window->done(IDCANCEL);
        });
        app.InitInstance();
    }

    QStringList m_messages;
    // Taken from the front, one for each real question; what a start does not use stays for the
    // next one.
    QList<int> m_answers;
    bool m_windowShown = false;
    // Empty when the window opened without a school file, for instance after Later or Discard.
    QString m_openSchoolFile;
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
