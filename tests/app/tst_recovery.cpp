#include "app/appglobals.h"
#include "app/cpelorinapp.h"
#include "app/sessionrecovery.h"
#include "app/startupmessages.h"
#include "db/schoolschema.h"
#include "main/cpelorindlg.h"
#include "res/resourceids.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "support/modal.h"
#include "support/testhome.h"
#include "ui/cmesage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <sqlite3.h>

namespace {

const char* const insertClass
    = "INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (1, 5, 1, 1)";

// Changes a database that a running program holds open.
bool change(const QString& database, const char* sql)
{
    sqlite3* db = nullptr;
    bool ok
        = sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(db, 10000);
        ok = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return ok;
}

// The number of classes a school file holds, -1 when it cannot be opened.
int classesIn(const QString& schoolFile)
{
    const QString workDir = g_szWorkDir;
    QTemporaryDir scratch;
    g_szWorkDir = scratch.path();
    int count = -1;
    if (OpenSchoolFile(schoolFile, checkSchoolSchema)) {
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(workingDatabasePath()).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
                == SQLITE_OK
            && sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Classes", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    g_szWorkDir = workDir;
    return count;
}

QStringList schoolFilesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.dprc")}, QDir::Files, QDir::Name);
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        g_szSchoolFile.clear();
        m_messages.clear();
        m_answer = IDOK;
        m_windowShown = false;
        CMesage::setTestHook([this](const CMesage& message) {
            m_messages << message.m_strText;
            return message.m_bOkOnly ? IDOK : m_answer;
        });
    }
    void cleanup() { CMesage::setTestHook({}); }

    void killedSessionIsOffered_data()
    {
        QTest::addColumn<bool>("fromSchoolFile");
        QTest::addColumn<int>("answer");
        QTest::newRow("school file, recovered") << true << int(IDOK);
        QTest::newRow("school file, declined") << true << int(IDCANCEL);
        QTest::newRow("new school, recovered") << false << int(IDOK);
        QTest::newRow("new school, declined") << false << int(IDCANCEL);
    }
    void killedSessionIsOffered()
    {
        QFETCH(bool, fromSchoolFile);
        QFETCH(int, answer);
        TestHome home;
        const QString schoolFile = home.filePath(QStringLiteral("Շիրակ_school.dprc"));
        QVERIFY(QFile::copy(QStringLiteral(PELORIN_TEMPLATE_FILE), schoolFile));
        runAndKill(home, fromSchoolFile ? QStringList {schoolFile} : QStringList {});
        if (QTest::currentTestFailed())
            return;

        m_answer = answer;
        startAgain();

        QVERIFY(!m_messages.isEmpty());
        QCOMPARE(m_messages.first(), StartupMessage::recoverWork(fromSchoolFile ? schoolFile : QString()));
        QVERIFY(m_windowShown);
        const QStringList created = schoolFilesIn(home.path()).filter(QStringLiteral("վերականգնված_"));
        if (answer != IDOK) {
            QCOMPARE(m_messages.size(), 1);
            QCOMPARE(classesIn(schoolFile), 0);
            QCOMPARE(created, QStringList());
            return;
        }
        const QString recovered = fromSchoolFile ? schoolFile : home.filePath(created.value(0));
        QCOMPARE(created.size(), fromSchoolFile ? 0 : 1);
        QCOMPARE(m_messages, QStringList({m_messages.first(), StartupMessage::workRecovered(recovered)}));
        QCOMPARE(classesIn(recovered), 1);
        QCOMPARE(classesIn(schoolFile), fromSchoolFile ? 1 : 0);
    }

    void unwritableOriginFallsBackToNewFile()
    {
        TestHome home;
        leaveWorkingDatabase(home);
        const QString gone = home.filePath(QStringLiteral("gone/school.dprc"));
        recordWorkingDatabaseOrigin(gone);

        startAgain();

        const QStringList created = schoolFilesIn(home.path());
        QCOMPARE(created.size(), 1);
        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(m_messages[0], StartupMessage::recoverWork(gone));
        QVERIFY(m_messages[1].startsWith(StartupMessage::schoolFileNotWritten(gone, QString()).chopped(1)));
        QVERIFY(m_messages[1].endsWith(StartupMessage::workRecovered(home.filePath(created[0]))));
        QCOMPARE(classesIn(home.filePath(created[0])), 1);
        QVERIFY(m_windowShown);
    }

    void unsavableWorkIsKeptAndStartEnds()
    {
        TestHome home;
        QVERIFY(QDir().mkpath(home.workFolder() + "/temp.mdb"));

        // A start that went on would show the main window and never return here.
        CPelorinApp app({QStringLiteral("pelorin")});
        QVERIFY(!app.InitInstance());

        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(m_messages[0], StartupMessage::recoverWork(QString()));
        QVERIFY(m_messages[1].startsWith(StartupMessage::workNotRecovered(home.workFolder() + "/temp.mdb", QString())));
        QVERIFY(QFileInfo(home.workFolder() + "/temp.mdb").isDir());
        QCOMPARE(schoolFilesIn(home.path()), QStringList());
    }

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
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("PELORIN_TEST_READY_FILE"), ready);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PELORIN_OUTPUT_DIR "/pelorin"), arguments);
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ready), 60000);
        QVERIFY(change(home.workFolder() + "/temp.mdb", insertClass));
        program.kill();
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QFile::remove(ready);
        QVERIFY(QFile::exists(home.workFolder() + "/temp.mdb"));
    }

    // The working database of a session that never ended, with one class more than the template.
    static void leaveWorkingDatabase(const TestHome& home)
    {
        QVERIFY(QDir().mkpath(home.workFolder()));
        g_szWorkDir = home.workFolder();
        QVERIFY(OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema));
        QVERIFY(change(workingDatabasePath(), insertClass));
    }

    void startAgain()
    {
        CPelorinApp app({QStringLiteral("pelorin")});
        whenModal<CPelorinDlg>([this](CPelorinDlg* window) {
            m_windowShown = true;
            window->done(IDCANCEL);
        });
        app.InitInstance();
    }

    QStringList m_messages;
    int m_answer = IDOK;
    bool m_windowShown = false;
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
