/*
 * Checks how the main window treats the lock that lies beside a school file: what it asks when it
 * meets one, and when its own lock appears, moves and goes. The locks to be met are written by
 * hand as plain text, so that host, process and age can be chosen. Each test queues file names and
 * answers in the fixture, works in the window inside the withWindow callback and closes it there.
 * The bytes and locks left on the disk are compared after the callback.
 */
#include "main/maintoolbar.h"
#include "main/schoolfileautosave.h"
#include "storage/schoolfilelock.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"

#include <QAction>
#include <QProcess>
#include <QSysInfo>
#include <QTimeZone>
#include <QToolBar>
#include <unistd.h>

namespace {

// Builds the text of a lock as one header line and four key=value lines. The time is written in
// UTC, as in since=2024-05-01T08:00:00Z, whatever the time zone of the given value. The user name
// is fixed, and the check of the question looks for it.
QByteArray lockOf(const QString& host, qint64 pid, const QDateTime& since)
{
    return "pelorin-lock 1\nuser=anahit\nhost=" + host.toUtf8() + "\npid=" + QByteArray::number(pid)
        + "\nsince=" + since.toUTC().toString(Qt::ISODate).toUtf8() + '\n';
}

qint64 endedProcess()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    process.waitForFinished();
    return process.processId();
}

// A file that cannot be opened reads as empty, so a missing file and an empty one compare as
// equal.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QTest pairs openingMeetsTheLockFound with its _data function by name and runs it once for each
// row; the other tests run once.
class TestSchoolFileLocking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void openingMeetsTheLockFound_data();
    void openingMeetsTheLockFound();
    void closingAndOpeningAnotherLetTheLockGo();
    void saveAsMovesTheWorkAndTheLock();
    void readOnlyFolderOpensWithANote();
};

// The answer decides the outcome: IDOK opens a copy, IDNO takes the lock over, and both IDCANCEL
// and a dismissed question open nothing. Taking over is tried only for another computer's lock.
void TestSchoolFileLocking::openingMeetsTheLockFound_data()
{
    QTest::addColumn<QString>("host"); // of the lock found; "here" for this computer
    QTest::addColumn<bool>("processRuns");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("opened"); // "school", "copy" or "" for none
    QTest::addColumn<bool>("asked");

    QTest::newRow("another computer: open a copy") << "office-pc" << true << int(IDOK) << "copy" << true;
    QTest::newRow("another computer: take it over") << "office-pc" << true << int(IDNO) << "school" << true;
    QTest::newRow("another computer: cancel") << "office-pc" << true << int(IDCANCEL) << "" << true;
    QTest::newRow("another computer: Esc") << "office-pc" << true << int(CMesage::Dismissed) << "" << true;
    QTest::newRow("this computer, running: open a copy") << "here" << true << int(IDOK) << "copy" << true;
    QTest::newRow("this computer, running: no") << "here" << true << int(IDCANCEL) << "" << true;
    // No question is expected here, so the queued IDOK goes unused and the school file itself
    // opens.
    QTest::newRow("this computer, ended: taken unasked") << "here" << false << int(IDOK) << "school" << false;
}

// Opening a school file that someone has open says who and since when; the user opens a copy,
// takes over another computer's lock knowingly, or cancels. Never are both at work on one file.
void TestSchoolFileLocking::openingMeetsTheLockFound()
{
    QFETCH(QString, host);
    QFETCH(bool, processRuns);
    QFETCH(int, answer);
    QFETCH(QString, opened);
    QFETCH(bool, asked);

    MainWindowFixture fixture;
    const QString schoolFile = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
    const QString lockPath = SchoolFileLock::lockPathFor(schoolFile);
    const QString lockHost = host == QLatin1String("here") ? QSysInfo::machineHostName() : host;
    // Three hours back, so that the age in the question reads as 3 hours; the moments that pass
    // before it is asked keep the age between three and four.
    const QDateTime since = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600);
    // Process 1 runs for as long as the system is up, which makes it a dependable running holder.
    const QByteArray found = lockOf(lockHost, processRuns ? 1 : endedProcess(), since);
    {
        // The inner scope closes the file, so the whole lock is on the disk before the window
        // looks for it.
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly) && lock.write(found) == found.size());
    }
    const QByteArray schoolBytes = bytesOf(schoolFile);
    const QString copy = fixture.home().filePath(QStringLiteral("mine.dprc"));
    // The Open dialog takes the first name; the second is used only in the rows that ask for a
    // copy.
    fixture.fileNames = {schoolFile, copy};
    fixture.answers = {answer};

    MainWindowFixture::withWindow([&](CPelorinDlg* window) {
        toolbarCommand(window->findChild<QToolBar*>(), ResourceId::CommandOpen)->trigger();
        // An empty path stands for no school opened, which is what the session must still hold
        // after a cancel.
        const QString expected = opened == QLatin1String("school") ? schoolFile
            : opened == QLatin1String("copy")                      ? copy
                                                                   : QString();
        QCOMPARE(window->session().schoolFile, expected);
        if (!expected.isEmpty()) {
            QCOMPARE(classList(window)->itemCount(), 1);
            // Whether the lock was taken over or newly made for the copy, it must now name this
            // test's own process, since the window runs inside it.
            const std::optional<LockOwner> owner = SchoolFileLock::readOwner(SchoolFileLock::lockPathFor(expected));
            QVERIFY(owner);
            QCOMPARE(owner->pid, QCoreApplication::applicationPid());
        }
        // Closed inside the callback, so that the checks on the disk below see what is left after
        // the window has let its locks go.
        window->close();
    });

    QCOMPARE(fixture.messages.size(), asked ? 1u : 0u);
    if (asked) {
        const QString& question = fixture.messages.front();
        // The lock holds UTC, but the question shows local time to the minute, so the expected
        // text is converted in the same way.
        QVERIFY2(question.contains(QStringLiteral("anahit")) && question.contains(lockHost)
                     && question.contains(since.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))),
                 qPrintable(question));
        // Another computer's lock tells its age.
        QCOMPARE(question.contains(QStringLiteral("3 ժամ առաջ")), host != QLatin1String("here"));
    }
    // The copy is proposed beside the school file under a name of its own.
    if (opened == QLatin1String("copy"))
        QCOMPARE(fixture.fileDialogs.back().nameBox, QStringLiteral("school (պատճեն).dprc"));
    // A lock not taken over is left as it was, and so is the school file another has open.
    if (opened != QLatin1String("school")) {
        QCOMPARE(bytesOf(lockPath), found);
        QCOMPARE(bytesOf(schoolFile), schoolBytes);
    } else {
        // Here the window held the lock itself and removed it on closing.
        QVERIFY(!QFileInfo::exists(lockPath));
    }
    // Holds in every row: the copy's lock went with the window or was never made.
    QVERIFY(!QFileInfo::exists(SchoolFileLock::lockPathFor(copy)));
    // The copy has to carry the school's class, not just exist under the new name.
    if (opened == QLatin1String("copy"))
        QCOMPARE(MainWindowFixture::columnInSchoolFile(copy, QStringLiteral("SELECT SubClass_ID FROM Classes")),
                 QStringList {"7"});
}

void TestSchoolFileLocking::closingAndOpeningAnotherLetTheLockGo()
{
    // Walks through three ways of giving up a lock: opening another school, New, and closing the
    // window. After each Open the new file's lock is checked as well, since a lock that was never
    // made would also count as gone.
    MainWindowFixture fixture;
    const QString first = fixture.makeSchoolFile(QStringLiteral("first.dprc"), 1, 0, 0);
    const QString second = fixture.makeSchoolFile(QStringLiteral("second.dprc"), 2, 0, 0);
    fixture.fileNames = {first, second};
    MainWindowFixture::withWindow([&](CPelorinDlg* window) {
        toolbarCommand(window->findChild<QToolBar*>(), ResourceId::CommandOpen)->trigger();
        QVERIFY(QFileInfo::exists(SchoolFileLock::lockPathFor(first)));
        toolbarCommand(window->findChild<QToolBar*>(), ResourceId::CommandOpen)->trigger();
        QCOMPARE(window->session().schoolFile, second);
        QVERIFY(!QFileInfo::exists(SchoolFileLock::lockPathFor(first)));
        QVERIFY(QFileInfo::exists(SchoolFileLock::lockPathFor(second)));
        // New lets the school file go.
        window->OnNew();
        QVERIFY(!QFileInfo::exists(SchoolFileLock::lockPathFor(second)));
        // Both queued names are used up by now, so the third Open needs one of its own.
        fixture.fileNames = {first};
        toolbarCommand(window->findChild<QToolBar*>(), ResourceId::CommandOpen)->trigger();
        QVERIFY(QFileInfo::exists(SchoolFileLock::lockPathFor(first)));
        window->close();
        QVERIFY(!window->isVisible());
    });
    QVERIFY(!QFileInfo::exists(SchoolFileLock::lockPathFor(first)));
    QVERIFY(fixture.messages.empty());
}

// The work goes on in the school file it was saved as: the lock, the title and the saving after
// each change follow it, and the school file it came from stays as it was.
void TestSchoolFileLocking::saveAsMovesTheWorkAndTheLock()
{
    MainWindowFixture fixture;
    const QString first = fixture.makeSchoolFile(QStringLiteral("first.dprc"), 1, 0, 0);
    const QString moved = fixture.home().filePath(QStringLiteral("elsewhere/moved.dprc"));
    // The target folder has to exist before Save As can write there.
    QVERIFY(QDir().mkpath(QFileInfo(moved).absolutePath()));
    const QByteArray firstBytes = bytesOf(first);
    // chopped(5) cuts ".dprc" off, so the dialog returns elsewhere/moved; the session must still
    // end up with moved.dprc, extension included.
    fixture.fileNames = {first, moved.chopped(5)};
    MainWindowFixture::withWindow([&](CPelorinDlg* window) {
        toolbarCommand(window->findChild<QToolBar*>(), ResourceId::CommandOpen)->trigger();
        window->findChild<QAction*>(QStringLiteral("saveAsCommand"))->trigger();
        QCOMPARE(window->session().schoolFile, moved);
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("moved.dprc")));
        QVERIFY(!QFileInfo::exists(SchoolFileLock::lockPathFor(first)));
        QVERIFY(QFileInfo::exists(SchoolFileLock::lockPathFor(moved)));
        // The change below runs on this connection, so it must have survived the move.
        QVERIFY(window->session().isConnected());
        // A statement run straight on the session's connection takes the place of a change made in
        // the window.
        window->session().recordset().Open(QStringLiteral("DELETE FROM Students"),
                                           window->session().connectionString());
        // Waits for the modified mark to go, so that the change is saved before the window closes.
        QTRY_VERIFY(!window->isWindowModified());
        window->close();
    });
    QCOMPARE(bytesOf(first), firstBytes);
    // The deletion shows in moved.dprc alone: no student is left there, while first.dprc still has
    // its one.
    QCOMPARE(MainWindowFixture::columnInSchoolFile(moved, QStringLiteral("SELECT COUNT(*) FROM Students")),
             QStringList {"0"});
    QCOMPARE(MainWindowFixture::columnInSchoolFile(first, QStringLiteral("SELECT COUNT(*) FROM Students")),
             QStringList {"1"});
    QVERIFY(!QFileInfo::exists(SchoolFileLock::lockPathFor(moved)));
    QVERIFY(fixture.messages.empty());
}

// A folder where no lock can be written: the school opens with a note, its changes wait, and
// closing saves them where the user says, leaving the school file as it was.
void TestSchoolFileLocking::readOnlyFolderOpensWithANote()
{
    MainWindowFixture fixture;
    const QString made = fixture.makeSchoolFile(QStringLiteral("made.dprc"), 1, 0, 0);
    const QString folder = fixture.home().filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    const QString schoolFile = folder + QStringLiteral("/school.dprc");
    // The school is made elsewhere and copied in while the folder can still be written to; once
    // the permissions change, nothing new can be created in it.
    QVERIFY(QFile::copy(made, schoolFile));
    // The execute permission stays, because without it the folder could not be entered and the
    // school file in it not opened.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Permission bits do not stop root, so an attempt to write comes first; where it succeeds, the
    // rest would only test an ordinary folder.
    QFile probe(folder + QStringLiteral("/probe"));
    QVERIFY2(!probe.open(QIODevice::WriteOnly),
             "this process writes in read-only folders (root): run the test through tests/unprivileged.sh");
    const QByteArray schoolBytes = bytesOf(schoolFile);
    const QString elsewhere = fixture.home().filePath(QStringLiteral("mine.dprc"));
    // The second name answers the dialog that closing brings up.
    fixture.fileNames = {schoolFile, elsewhere};
    MainWindowFixture::withWindow([&](CPelorinDlg* window) {
        toolbarCommand(window->findChild<QToolBar*>(), ResourceId::CommandOpen)->trigger();
        QCOMPARE(window->session().schoolFile, schoolFile);
        QCOMPARE(fixture.messages.size(), 1u);
        QVERIFY2(fixture.messages.front().contains(QStringLiteral("հնարավոր չէ գրել")),
                 qPrintable(fixture.messages.front()));
        window->session().recordset().Open(QStringLiteral("DELETE FROM Students"),
                                           window->session().connectionString());
        // Three times the autosave delay is long enough for a save to have run, had one been
        // started; the window must still be marked as modified.
        QTest::qWait(SchoolFileAutosave::delayMs * 3);
        QVERIFY(window->isWindowModified());
        window->close();
        QVERIFY(!window->isVisible());
    });
    // Removing files needs write permission on their folder, so it is given back before the
    // fixture goes. A failed check in the callback returns from the callback only, so this line is
    // still reached.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Still the one note from opening: closing added no message.
    QCOMPARE(fixture.messages.size(), 1u);
    QCOMPARE(bytesOf(schoolFile), schoolBytes);
    QCOMPARE(MainWindowFixture::columnInSchoolFile(elsewhere, QStringLiteral("SELECT COUNT(*) FROM Students")),
             QStringList {"0"});
    QVERIFY(!QFileInfo::exists(SchoolFileLock::lockPathFor(elsewhere)));
    // Hidden entries are listed too, so a lock or temporary file left behind would show up
    // whatever its name.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {"school.dprc"});
}

QTEST_MAIN(TestSchoolFileLocking)

#include "tst_schoolfilelocking.moc"
