#include "storage/schoolfilelock.h"
#include "support/mainwindowfixture.h"

#include <QProcess>
#include <QSysInfo>
#include <csignal>

namespace {

const QString insertClass
    = QStringLiteral("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (1, 4, 5, 1)");
const QString classNumbers = QStringLiteral("SELECT SubClass_ID FROM Classes ORDER BY SubClass_ID");

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The real program in a home folder of its own, as one user on one computer runs it.
class Program
{
public:
    explicit Program(const QString& home)
        : m_home(home)
    {
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void start(const QString& schoolFile)
    {
        QFile::remove(readyFile());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("PELORIN_TEST_READY_FILE"), readyFile());
        environment.insert(QStringLiteral("PELORIN_TEST_MESSAGE_LOG"), messageLog());
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QStringLiteral(PELORIN_OUTPUT_DIR "/pelorin"), {schoolFile});
        QVERIFY(m_process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(readyFile()), 60000);
    }
    // Asks it to end, as the system does at logout.
    void end()
    {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        QVERIFY(m_process.waitForFinished(30000));
        QCOMPARE(m_process.exitStatus(), QProcess::NormalExit);
    }
    void crash()
    {
        m_process.kill();
        QVERIFY(m_process.waitForFinished(30000));
    }
    qint64 pid() const { return m_process.processId(); }
    QString workingDatabase() const { return m_home + QStringLiteral("/.pelorin/temp.mdb"); }
    // Every message it has shown, each answered as with Esc.
    QStringList messages() const
    {
        QStringList texts = QString::fromUtf8(bytesOf(messageLog())).split(QStringLiteral("\n\x1e\n"));
        texts.removeAll(QString());
        return texts;
    }

private:
    QString readyFile() const { return m_home + QStringLiteral("/ready"); }
    QString messageLog() const { return m_home + QStringLiteral("/messages"); }

    QString m_home;
    QProcess m_process;
};

qint64 lockHolder(const QString& schoolFile)
{
    const std::optional<LockOwner> owner = SchoolFileLock::readOwner(SchoolFileLock::lockPathFor(schoolFile));
    return owner ? owner->pid : 0;
}

} // namespace

class TestSharedSchoolFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void secondProgramIsToldWhoHasTheSchoolFile();
};

// Two people (two home folders) on one school file in a shared folder: the second is told who
// has it open and since when, and cannot overwrite the first one's work; once the first has
// closed it, the second opens it as usual. A lock left by a crash is no obstacle.
void TestSharedSchoolFile::secondProgramIsToldWhoHasTheSchoolFile()
{
    MainWindowFixture fixture;
    const QTemporaryDir shared;
    const QTemporaryDir firstHome;
    const QTemporaryDir secondHome;
    const QString schoolFile = shared.filePath(QStringLiteral("school.dprc"));
    QVERIFY(QFile::copy(fixture.makeSchoolFile(QStringLiteral("made.dprc"), 1, 0, 0), schoolFile));
    QCOMPARE(MainWindowFixture::columnInSchoolFile(schoolFile, classNumbers), QStringList {"7"});

    Program first(firstHome.path());
    first.start(schoolFile);
    QCOMPARE(lockHolder(schoolFile), first.pid());
    QCOMPARE(first.messages(), QStringList());
    // The first one's work, not yet in the school file.
    QVERIFY(sqliteExecute(first.workingDatabase(), insertClass));

    Program second(secondHome.path());
    second.start(schoolFile);
    const QStringList told = second.messages();
    QCOMPARE(told.size(), 1);
    const LockOwner me = LockOwner::thisProcess();
    QVERIFY2(told.front().contains(me.user) && told.front().contains(me.host)
                 && told.front().contains(QStringLiteral("արդեն բաց է")),
             qPrintable(told.front()));
    const std::optional<LockOwner> firstOwner = SchoolFileLock::readOwner(SchoolFileLock::lockPathFor(schoolFile));
    QVERIFY(firstOwner);
    QVERIFY2(told.front().contains(firstOwner->since.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))),
             qPrintable(told.front()));
    const QByteArray beforeSecondEnds = bytesOf(schoolFile);
    second.end();
    QCOMPARE(bytesOf(schoolFile), beforeSecondEnds);
    QCOMPARE(lockHolder(schoolFile), first.pid());

    first.end();
    QVERIFY(!QFileInfo::exists(SchoolFileLock::lockPathFor(schoolFile)));
    QCOMPARE(MainWindowFixture::columnInSchoolFile(schoolFile, classNumbers), (QStringList {"4", "7"}));

    // After the first has closed it, the second opens it as usual, and may save into it.
    second.start(schoolFile);
    QCOMPARE(second.messages().size(), 1);
    QCOMPARE(lockHolder(schoolFile), second.pid());
    QVERIFY(sqliteExecute(second.workingDatabase(), QStringLiteral("DELETE FROM Classes WHERE SubClass_ID = 7")));
    second.end();
    QVERIFY(!QFileInfo::exists(SchoolFileLock::lockPathFor(schoolFile)));
    QCOMPARE(MainWindowFixture::columnInSchoolFile(schoolFile, classNumbers), QStringList {"4"});

    // A program that crashed leaves its lock; the next start on this computer takes it over unasked.
    first.start(schoolFile);
    first.crash();
    QVERIFY(QFileInfo::exists(SchoolFileLock::lockPathFor(schoolFile)));
    second.start(schoolFile);
    QCOMPARE(second.messages().size(), 1);
    QCOMPARE(lockHolder(schoolFile), second.pid());
    second.end();
    QVERIFY(!QFileInfo::exists(SchoolFileLock::lockPathFor(schoolFile)));
    QCOMPARE(QDir(shared.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {"school.dprc"});
}

QTEST_MAIN(TestSharedSchoolFile)

#include "tst_sharedschoolfile.moc"
