/*
 * Starts the application object inside the test process and checks what the user would meet: the
 * main window, its school file and state, the messages, and what stays on disk. A test first makes
 * a home folder of its own, then may run the early start, builds the application and calls
 * InitInstance, which stays in the main window's modal loop until a callback closes it. The
 * callback copies the window's session and the working database's hash, because both are wanted as
 * they were while the window was open. Messages go into one list that is emptied before each test,
 * so their number and order can be compared exactly.
 */
#include "app/cpelorinapp.h"
#include "app/earlystartup.h"
#include "app/singleinstance.h"
#include "app/startupmessages.h"
#include "main/cpelorindlg.h"
#include "res/resourceids.h"
#include "storage/fileidentity.h"
#include "storage/workfolder.h"
#include "support/messagerecord.h"
#include "support/modal.h"
#include "support/testhome.h"
#include "support/unexpecteddialogs.h"
#include "ui/cmesage.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An unopenable file gives an empty result, while an existing empty file still gives a 32-byte
// hash. A non-empty result therefore proves that the file was there and could be read.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

// A missing file and an empty one both give an empty array, so use this where the expected content
// is not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. A short write counts as failure, and the data is flushed when the
// local QFile is destroyed on return.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

unsigned folderMode(const QString& path)
{
    // Zeroed first, so that a failing stat gives mode 0, which cannot be taken for the expected
    // 0700.
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    // Drops the file type and keeps the permission bits with setuid, setgid and sticky: a folder's
    // 040700 becomes 0700.
    return info.st_mode & 07777;
}

// What the main window saw of the start-up, read while it is shown.
struct Seen
{
    bool shown = false;
    QString schoolFile;
    // Starts as a value other than the New these tests expect, so a window that never showed
    // cannot pass the comparison.
    SchoolState schoolState = SchoolState::Editing;
    QByteArray databaseHash;
};

// The callback is registered before InitInstance, which does not return while the window is open.
// It fills the local result by reference, then runs the test's own step, then closes the window,
// so that step still finds the working database in place. InitInstance's result is dropped here;
// tests that need it call InitInstance themselves.
Seen runAndClose(CPelorinApp& app, const std::function<void(CPelorinDlg*)>& whileShown = {}, EarlyStartup early = {})
{
    Seen seen;
    whenModal<CPelorinDlg>([&](CPelorinDlg* window) {
        seen.shown = true;
        seen.schoolFile = window->session().schoolFile;
        seen.schoolState = window->session().schoolState;
        seen.databaseHash = fileHash(workingDatabasePath());
        if (whileShown)
            whileShown(window);
        // Ends the modal loop; without this InitInstance would go on waiting for a user.
        window->done(IDCANCEL);
    });
    app.InitInstance(std::move(early));
    return seen;
}

} // namespace

// Tests that start the application construct their TestHome before it, because the start looks for
// its work folder under the home. Locals are destroyed in reverse order, so the application is
// gone before its home object is.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void init()
    {
        // Emptied before recording begins, so that the exact counts below are not raised by an
        // earlier test's messages.
        m_messages.clear();
        recordMessages(m_messages);
    }
    void cleanup() { failOnUnexpectedDialogs(); }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("remainder");
        // The program's name is left out of the remainder, so a start without arguments gives an
        // empty string.
        QTest::newRow("none") << QStringList {"pelorin"} << QString();
        QTest::newRow("one path") << QStringList {"pelorin", "/home/a/b.dprc"} << QStringLiteral("/home/a/b.dprc");
        // The parts are joined again with one blank: "/home/a/My" and "School.dprc" become
        // "/home/a/My School.dprc".
        QTest::newRow("blanks split by the shell")
            << QStringList {"pelorin", "/home/a/My", "School.dprc"} << QStringLiteral("/home/a/My School.dprc");
        // Quotes inside an argument are kept at this stage; opensQuotedPathWithBlanks checks that
        // they are gone once the path reaches the session.
        QTest::newRow("quoted") << QStringList {"pelorin", "\"/home/a/My School.dprc\""}
                                << QStringLiteral("\"/home/a/My School.dprc\"");
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, remainder);
        QCOMPARE(CPelorinApp::commandLineRemainder(arguments), remainder);
    }

    void startsOnTemplateWithoutArgument()
    {
        TestHome home;
        CPelorinApp app({QStringLiteral("pelorin")});
        const Seen seen = runAndClose(app);

        QVERIFY(seen.shown);
        QVERIFY(seen.schoolFile.isEmpty());
        QCOMPARE(seen.schoolState, SchoolState::New);
        // Shows that a working database existed while the window was open, which gives the checks
        // for its absence afterwards their meaning.
        QVERIFY(!seen.databaseHash.isEmpty());
        QVERIFY(m_messages.isEmpty());
        // After the window ended nothing is left in the working folder.
        QVERIFY(!QFile::exists(home.workFolder() + "/temp.mdb"));
        QVERIFY(!QFile::exists(home.workFolder() + "/tmp.tmp"));
    }

    void workFolderIsHiddenAndPrivate()
    {
        TestHome home;
        QVERIFY(QDir().mkdir(home.workFolder()));
        // Sets the folder to 0755 in advance, so the test shows that an existing folder is
        // narrowed to 0700, not merely that a new one is created that way.
        QFile::setPermissions(home.workFolder(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                  | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        CPelorinApp app({QStringLiteral("pelorin")});
        runAndClose(app);

        QVERIFY(QFileInfo(home.workFolder()).fileName().startsWith(QLatin1Char('.')));
        QCOMPARE(folderMode(home.workFolder()), 0700u);
        QCOMPARE(g_szWorkDir, home.workFolder());
    }

    void opensQuotedPathWithBlanks()
    {
        TestHome home;
        const QString schoolFile = home.filePath("Շիրակ_My School No 5.dprc");
        QVERIFY(QFile::copy(QStringLiteral(PELORIN_TEMPLATE_FILE), schoolFile));
        // No shell takes part here, so the quotes reach the application as characters of the
        // argument.
        CPelorinApp app({QStringLiteral("pelorin"), '"' + schoolFile + '"'});
        const Seen seen = runAndClose(app);

        QVERIFY(seen.shown);
        QCOMPARE(seen.schoolFile, schoolFile);
        // The template's stored choice names no school: the file opens for a new choice.
        QCOMPARE(seen.schoolState, SchoolState::New);
        QVERIFY(m_messages.isEmpty());
    }

    void unreadableStartupFileStartsOnTemplate_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("no school file") << QByteArray("this is not a school file") << true;
    }
    // The unreadable file costs one message and the start goes on with the template. The session
    // must then hold no school file path, or a later save could be aimed at the broken file.
    void unreadableStartupFileStartsOnTemplate()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        TestHome home;
        const QString schoolFile = home.filePath("broken.dprc");
        if (exists) {
            QFile file(schoolFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        CPelorinApp app({QStringLiteral("pelorin"), schoolFile});
        const Seen seen = runAndClose(app);

        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().startsWith(StartupMessage::schoolFileUnreadable));
        QVERIFY(m_messages.first().contains(schoolFile));
        QVERIFY(seen.shown);
        QVERIFY(seen.schoolFile.isEmpty());
        QCOMPARE(seen.schoolState, SchoolState::New);
        QVERIFY(!seen.databaseHash.isEmpty());
        // The rejected file must keep its size; in the "missing" row there is nothing to measure.
        if (exists)
            QCOMPARE(QFile(schoolFile).size(), content.size());
    }

    // The template is unpacked while the window is built; when it cannot be read either, the
    // program ends before its window shows and leaves nothing behind.
    void unreadableTemplateEndsWithoutWindow_data()
    {
        QTest::addColumn<bool>("withSchoolFile");
        QTest::newRow("template alone") << false;
        QTest::newRow("unreadable school file, then the template") << true;
    }
    void unreadableTemplateEndsWithoutWindow()
    {
        QFETCH(bool, withSchoolFile);
        TestHome home;
        const QString brokenTemplate = home.filePath("new.dprc");
        QVERIFY(writeFile(brokenTemplate, "no template"));
        QStringList arguments {QStringLiteral("pelorin")};
        if (withSchoolFile) {
            arguments << home.filePath("broken.dprc");
            QVERIFY(writeFile(arguments.last(), "no school file"));
        }
        // The second argument replaces the template's path, so this start meets a template it
        // cannot read.
        CPelorinApp app(arguments, brokenTemplate);
        bool shown = false;
        QTimer watch;
        // runAndClose expects a window, but here none may appear. Should one appear all the same,
        // the timer notes it and closes it, so the test fails instead of hanging in the modal
        // loop.
        connect(&watch, &QTimer::timeout, [&shown] {
            if (auto* window = qobject_cast<CPelorinDlg*>(QApplication::activeModalWidget())) {
                shown = true;
                window->done(IDCANCEL);
            }
        });
        watch.start(10);

        QVERIFY(!app.InitInstance());
        QVERIFY(!shown);
        // With a school file its message comes first and the template's second. With the template
        // alone there is one message, which last() finds as well.
        QCOMPARE(m_messages.size(), withSchoolFile ? 2 : 1);
        if (withSchoolFile)
            QVERIFY(m_messages.first().startsWith(StartupMessage::schoolFileUnreadable + arguments.last()));
        QVERIFY(m_messages.last().startsWith(StartupMessage::templateUnreadable + brokenTemplate));
        QVERIFY(!QFile::exists(home.workFolder() + "/temp.mdb"));
        QVERIFY(!QFile::exists(home.workFolder() + "/tmp.tmp"));
    }

    // Started before the window system, the school file is unpacked once and the lock taken
    // once: the window shows the school without a word to the user.
    void earlyStartOpensTheSchool()
    {
        TestHome home;
        const QString schoolFile = home.filePath("Շիրակ 5.dprc");
        QVERIFY(QFile::copy(QStringLiteral(PELORIN_TEMPLATE_FILE), schoolFile));
        const QStringList arguments {QStringLiteral("pelorin"), schoolFile};
        // Runs before the application object exists. A valid opening means that the unpacking was
        // taken on early and its result can be handed over.
        EarlyStartup early = startBeforeWindows(arguments, QStringLiteral(PELORIN_TEMPLATE_FILE));
        QVERIFY(early.opening.valid());
        QCOMPARE(early.workFolder, home.workFolder());
        QCOMPARE(early.startupFile, schoolFile);

        CPelorinApp app(arguments);
        // Starts as true so that the check fails if the callback never runs.
        bool anotherCopyLocked = true;
        QString origin;
        const Seen seen = runAndClose(
            app,
            [&](CPelorinDlg*) {
                // Read while the window is open, since the working database is removed when the
                // session ends.
                origin = workingDatabaseOrigin();
                // Tries for the lock that the running application should hold. Being local to the
                // callback, this mark gives up whatever it got when the callback returns.
                SingleInstanceMark another;
                anotherCopyLocked = another.acquire(singleInstanceLockPath(home.workFolder()))
                    == SingleInstanceMark::Outcome::Acquired;
            },
            std::move(early));

        QVERIFY(seen.shown);
        QCOMPARE(seen.schoolFile, schoolFile);
        QVERIFY(!seen.databaseHash.isEmpty());
        QCOMPARE(origin, schoolFile);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(!anotherCopyLocked);
        QVERIFY(!QFile::exists(home.workFolder() + "/temp.mdb"));
    }

    // The file is identified where it is unpacked, so that a change made by another program
    // after the start shows at the next save.
    void earlyStartIdentifiesTheFileItRead()
    {
        TestHome home;
        const QString schoolFile = home.filePath("Լոռի 3.dprc");
        QVERIFY(QFile::copy(QStringLiteral(PELORIN_TEMPLATE_FILE), schoolFile));
        const QStringList arguments {QStringLiteral("pelorin"), schoolFile};
        EarlyStartup early = startBeforeWindows(arguments, QStringLiteral(PELORIN_TEMPLATE_FILE));
        QVERIFY(early.opening.valid());

        CPelorinApp app(arguments);
        // Stays empty if the window never shows, which the check below tells apart from an
        // identity without a hash.
        std::optional<FileIdentity> known;
        const Seen seen = runAndClose(
            app, [&](CPelorinDlg* window) { known = window->m_startupFileIdentity; }, std::move(early));

        QVERIFY(seen.shown);
        QVERIFY(known);
        QVERIFY(!known->hash.isEmpty());
        // The test leaves the school file alone after the early start, so identifying it afresh
        // must give the same result as the one taken during unpacking.
        QCOMPARE(*known, identifyFile(schoolFile));
        QVERIFY(m_messages.isEmpty());
    }

    // What needs the user, or a command line that Qt may read differently, is left to
    // InitInstance.
    void earlyStartLeavesWhatNeedsTheUser_data()
    {
        // The obstacle column names what is put in the work folder beforehand, and folderTaken
        // says whether the early start should still claim the folder. Only the row with work to
        // recover does: folder and lock are taken, but nothing is unpacked over the old database.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("folderTaken");
        QTest::newRow("an option") << QStringList {"pelorin", "-style", "fusion"} << QString() << false;
        QTest::newRow("work left to recover") << QStringList {"pelorin"} << "working database" << true;
        QTest::newRow("another copy runs") << QStringList {"pelorin"} << "lock" << false;
    }
    void earlyStartLeavesWhatNeedsTheUser()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, obstacle);
        QFETCH(bool, folderTaken);
        TestHome home;
        QVERIFY(QDir().mkdir(home.workFolder()));
        QVERIFY(QFile::setPermissions(home.workFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString workingDatabase = home.workFolder() + "/temp.mdb";
        if (obstacle == QLatin1String("working database"))
            QVERIFY(writeFile(workingDatabase, "work of an interrupted session"));
        // Declared outside the condition so that, in the lock row, the lock is held until the test
        // ends.
        SingleInstanceMark anotherCopy;
        if (obstacle == QLatin1String("lock"))
            QCOMPARE(anotherCopy.acquire(singleInstanceLockPath(home.workFolder())),
                     SingleInstanceMark::Outcome::Acquired);

        EarlyStartup early = startBeforeWindows(arguments, QStringLiteral(PELORIN_TEMPLATE_FILE));

        QVERIFY(!early.opening.valid());
        // The work folder's path is filled in just when the folder was taken, so an empty path
        // tells the caller that nothing was claimed.
        QCOMPARE(early.workFolder.isEmpty(), !folderTaken);
        if (obstacle == QLatin1String("working database"))
            QCOMPARE(readFile(workingDatabase), QByteArray("work of an interrupted session"));
        else
            QVERIFY(!QFile::exists(workingDatabase));
        // A folder left untaken holds no lock of ours.
        SingleInstanceMark probe;
        const auto probed = probe.acquire(singleInstanceLockPath(home.workFolder()));
        // A mark is refused even when the holder is in the same process. With leftover work the
        // early start is the holder, in the lock row it is anotherCopy, and after "an option"
        // nobody is, so the probe gets the lock.
        QCOMPARE(probed,
                 folderTaken || obstacle == QLatin1String("lock") ? SingleInstanceMark::Outcome::HeldByAnother
                                                                  : SingleInstanceMark::Outcome::Acquired);
    }

    // An early unpack for another start-up file than the one InitInstance is given is no
    // interrupted work: it is dropped without a question, and the right file opens.
    void earlyStartForAnotherFileIsDropped()
    {
        TestHome home;
        const QString schoolFile = home.filePath("school.dprc");
        QVERIFY(QFile::copy(QStringLiteral(PELORIN_TEMPLATE_FILE), schoolFile));
        // Started without a file argument, so the template is what gets unpacked, while the
        // application below is given a school file.
        EarlyStartup early = startBeforeWindows({QStringLiteral("pelorin")}, QStringLiteral(PELORIN_TEMPLATE_FILE));
        QVERIFY(early.opening.valid());

        CPelorinApp app({QStringLiteral("pelorin"), schoolFile});
        QString origin;
        const Seen seen = runAndClose(
            app, [&](CPelorinDlg*) { origin = workingDatabaseOrigin(); }, std::move(early));

        QVERIFY(seen.shown);
        QCOMPARE(seen.schoolFile, schoolFile);
        // The origin must have changed from the template to the school file; the session's path
        // alone would not show which data was unpacked.
        QCOMPARE(origin, schoolFile);
        QVERIFY(m_messages.isEmpty());
    }

    void secondCopyIsRefused()
    {
        TestHome home;
        CPelorinApp first({QStringLiteral("pelorin")});
        bool secondResult = true;
        QByteArray before;
        QByteArray after;
        // The second application starts inside the first one's modal loop, while the first still
        // holds the lock. The hashes on both sides of the call show whether the second start
        // touched the first one's working database.
        runAndClose(first, [&](CPelorinDlg*) {
            before = fileHash(workingDatabasePath());
            CPelorinApp second({QStringLiteral("pelorin")});
            secondResult = second.InitInstance();
            after = fileHash(workingDatabasePath());
        });

        QVERIFY(!secondResult);
        QCOMPARE(m_messages, QStringList {StartupMessage::otherCopyRuns});
        // Two unreadable files would give equal empty hashes, so the comparison below needs this
        // check.
        QVERIFY(!before.isEmpty());
        QCOMPARE(after, before);
    }

    void lockIsReleasedWithTheApplication()
    {
        TestHome home;
        {
            // The inner block destroys the first application before the next is built; a lock
            // still held in this process would refuse the second start.
            CPelorinApp first({QStringLiteral("pelorin")});
            runAndClose(first);
        }
        CPelorinApp again({QStringLiteral("pelorin")});
        QVERIFY(runAndClose(again).shown);
        QVERIFY(m_messages.isEmpty());
    }

    // The early start hands its lock on: the mark it came from no longer releases it.
    void movedMarkKeepsTheLock()
    {
        TestHome home;
        QVERIFY(QDir().mkdir(home.workFolder()));
        const QString lockFile = singleInstanceLockPath(home.workFolder());
        // A probe that does get the lock releases it on return, so asking does not change the
        // answer.
        const auto lockedByUs = [&lockFile] {
            SingleInstanceMark probe;
            return probe.acquire(lockFile) == SingleInstanceMark::Outcome::HeldByAnother;
        };
        // Held by pointer so that the moved-from mark can be destroyed at a chosen moment, with
        // the lock tested straight after. The same is done for move construction and for move
        // assignment.
        auto first = std::make_unique<SingleInstanceMark>();
        QCOMPARE(first->acquire(lockFile), SingleInstanceMark::Outcome::Acquired);
        auto moved = std::make_unique<SingleInstanceMark>(std::move(*first));
        first.reset();
        QVERIFY(lockedByUs());
        SingleInstanceMark assigned;
        assigned = std::move(*moved);
        moved.reset();
        QVERIFY(lockedByUs());
        // Assigning an empty mark must release the lock that was held, not merely forget it.
        assigned = SingleInstanceMark();
        QVERIFY(!lockedByUs());
    }

    void lockStaysInsideTheWorkFolder()
    {
        TestHome home;
        CPelorinApp app({QStringLiteral("pelorin")});
        runAndClose(app);

        // Hidden entries have to be asked for, since the folder's name begins with a dot.
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList {".pelorin"});
        QVERIFY(QFileInfo(home.workFolder() + "/kuku.lock").isFile());
    }

    // Without a home folder every user works in the shared temporary folder: one user's lock
    // never keeps another out.
    void withoutHomeTheLockIsTheUsersOwn()
    {
        TestHome home;
        QTemporaryDir temp;
        // Names a folder that does not exist, which sends the start to the temporary folder.
        // TMPDIR is changed only after the QTemporaryDir was made, so that one lies in the usual
        // place.
        qputenv("HOME", QFile::encodeName(home.filePath("missing")));
        const QByteArray previousTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        // Plays the other user by locking a file directly in the temporary folder through a
        // descriptor of its own. It stays open during the whole run, and LOCK_NB keeps the test
        // from waiting if the lock cannot be had.
        const int othersLock = ::open(QFile::encodeName(temp.filePath(".kuku-pelorin.lock")).constData(),
                                      O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        const bool othersLockHeld = othersLock >= 0 && ::flock(othersLock, LOCK_EX | LOCK_NB) == 0;

        CPelorinApp app({QStringLiteral("pelorin")});
        const Seen seen = runAndClose(app);
        ::close(othersLock);
        qputenv("TMPDIR", previousTemp);

        // Checked only now because a failing QVERIFY leaves the function at once, which would skip
        // closing the descriptor and setting TMPDIR back.
        QVERIFY(othersLockHeld);
        QVERIFY(seen.shown);
        QVERIFY(m_messages.isEmpty());
        // The user's number is part of the folder name: user 1000 gets ".pelorin-1000", so two
        // users have different folders and different locks.
        const QString workFolder = temp.filePath(QStringLiteral(".pelorin-%1").arg(::getuid()));
        QCOMPARE(g_szWorkDir, workFolder);
        QVERIFY(QFileInfo(workFolder + "/kuku.lock").isFile());
    }

    void unusableLockIsReportedAsSuch()
    {
        TestHome home;
        // Puts a folder where the lock file belongs. Opening it for writing fails with EISDIR, and
        // the message must carry that system text instead of claiming that another copy runs.
        QVERIFY(QDir().mkpath(home.workFolder() + "/kuku.lock"));
        CPelorinApp app({QStringLiteral("pelorin")});
        QVERIFY(!app.InitInstance());

        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first() != StartupMessage::otherCopyRuns);
        QCOMPARE(
            m_messages.first(),
            StartupMessage::lockUnusable(home.workFolder() + "/kuku.lock", QString::fromLocal8Bit(strerror(EISDIR))));
        QVERIFY(!QFile::exists(home.workFolder() + "/temp.mdb"));
    }

    void unusableWorkFolderEnds()
    {
        TestHome home;
        // A plain file takes the work folder's name, so the folder cannot be created. The start
        // must give up with one message and leave that file as it is.
        QFile blocker(home.workFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        CPelorinApp app({QStringLiteral("pelorin")});
        QVERIFY(!app.InitInstance());

        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().startsWith(StartupMessage::noWorkFolder));
        QVERIFY(QFileInfo(home.workFolder()).isFile());
    }

private:
    // recordMessages is handed this list before each test, and the texts are compared in the order
    // in which they were shown.
    QStringList m_messages;
};

// Supplies the one QApplication that serves the whole run, while the tests build and destroy their
// own CPelorinApp objects.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
