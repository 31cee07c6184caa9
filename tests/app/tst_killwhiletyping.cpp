#include "app/cpelorinapp.h"
#include "res/maindialogids.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "support/studenteditor.h"
#include "support/unexpecteddialogs.h"
#include "ui/listview.h"

#include <QProcess>
#include <QRandomGenerator>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr char kTypingSession[] = "--typing-session";
constexpr int kKills = 8;
// What the school file on disk must hold at a kill: every change stored this long before it.
constexpr qint64 kSavedWithinMs = 2000;

// A last name that no other student of the session has: the running number in Armenian letters.
QString lastNameFor(int number)
{
    QString name = QStringLiteral("Ա");
    for (const QChar digit : QString::number(number))
        name += QChar(char16_t(0x0562 + (digit.unicode() - u'0')));
    return name;
}

// Milliseconds on the clock that every process of the machine shares.
qint64 monotonicMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Appends a line that survives the process being killed right after.
void logDurably(int fd, const QByteArray& line)
{
    if (write(fd, line.constData(), size_t(line.size())) != line.size() || fsync(fd) != 0)
        qFatal("cannot write the log");
}

// The child: the real program on the school file, a user adding students one after another
// by typing, each stored student logged with the moment it was stored, until it is killed.
int typingSession(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QString schoolFile = QFile::decodeName(argv[2]);
    const int log = open(argv[3], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    QRandomGenerator random(QByteArray(argv[4]).toUInt());
    // Warnings and questions of the editor are answered as a hurried user does: yes.
    CMesage::setTestHook([](const CMesage&) { return 1; });
    // No one reads a box here: a database error ends the session, which the test sees.
    setPlainMessageHook([](const QString& text, const QString&) {
        qFatal("database error in the typing session: %s", qPrintable(text));
    });

    auto counter = std::make_shared<int>(0);
    std::function<void(CStudent*)> typeOne = [&, counter](CStudent* editor) {
        QTest::qWait(int(random.bounded(50, 400)));
        const int number = ++*counter;
        StudentEntry {lastNameFor(number), QStringLiteral("Անի"), QStringLiteral("Արամի"),
                      1 + number % 28,     1 + number % 12,       QLatin1Char('f')}
            .enterInto(editor);
        clickEditorButton(editor, IDOK);
        logDurably(log, QByteArray::number(number) + ' ' + QByteArray::number(monotonicMs()) + '\n');
        whenModal<CStudent>(typeOne);
    };
    whenModal<CPelorinDlg>([&](CPelorinDlg* window) {
        clickRow(window->item<ListView>(IDC_CLASS_LIST), 0);
        whenModal<CStudent>(typeOne);
        QTest::mouseClick(window->item<QPushButton>(IDC_ADD_STUDENT), Qt::LeftButton);
    });
    CPelorinApp app({QStringLiteral("pelorin"), schoolFile});
    app.InitInstance();
    return 3; // the session never ends by itself
}

struct LoggedChange
{
    int number;
    qint64 storedAt;
};

std::vector<LoggedChange> readLog(const QString& path)
{
    std::vector<LoggedChange> changes;
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly))
        return changes;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2)
            changes.push_back({fields[0].toInt(), fields[1].toLongLong()});
    }
    return changes;
}

} // namespace

class TestKillWhileTyping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    // Killed at any moment of a session of typed changes, the school file on disk is whole and
    // holds every change that was stored more than two seconds before.
    void everyStoredChangeSurvivesAKill()
    {
        MainWindowFixture fixture;
        const QString made = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        int checked = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            const TestHome childHome;
            const QString schoolFile = childHome.filePath(QStringLiteral("school.dprc"));
            QVERIFY(QFile::copy(made, schoolFile));
            const QString logFile = childHome.filePath(QStringLiteral("log"));

            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("HOME"), childHome.path());
            QProcess child;
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kTypingSession), schoolFile, logFile, QString::number(kill + 1)});
            QVERIFY(child.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(logFile), 30000);
            QTest::qWait(int(QRandomGenerator::global()->bounded(1500, 6000)));
            QVERIFY2(child.state() == QProcess::Running, "the typing session ended by itself");
            ::kill(pid_t(child.processId()), SIGKILL);
            const qint64 killedAt = monotonicMs();
            QVERIFY(child.waitForFinished());

            QStringList expected;
            for (const LoggedChange& change : readLog(logFile)) {
                if (change.storedAt <= killedAt - kSavedWithinMs)
                    expected << lastNameFor(change.number);
            }
            const QStringList stored
                = MainWindowFixture::columnInSchoolFile(schoolFile, QStringLiteral("SELECT LastName FROM Students"));
            QVERIFY2(stored != QStringList {QStringLiteral("(unreadable)")}, "the school file is damaged");
            for (const QString& name : std::as_const(expected))
                QVERIFY2(stored.contains(name), qPrintable(name + QStringLiteral(" was lost")));
            checked += int(expected.size());
        }
        QVERIFY2(checked >= kKills, "too few changes were old enough at the kills to be checked");
    }
};

int main(int argc, char** argv)
{
    if (argc == 5 && qstrcmp(argv[1], kTypingSession) == 0)
        return typingSession(argc, argv);
    QApplication app(argc, argv);
    TestKillWhileTyping test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killwhiletyping.moc"
