/*
 * Starts the application in this process on a prepared home folder and checks which database its
 * main window ends up on. A test first puts the remembered list and the files into a known state,
 * then calls runAndClose, which sets a hook for the window, reads the session from it and closes
 * it. The findings come back as plain values, so they are compared after the window is gone.
 * Messages shown meanwhile gather in m_messages, which has to stay empty.
 */
#include "app/cpelorinapp.h"
#include "app/earlystartup.h"
#include "main/cpelorindlg.h"
#include "main/recentschoolfiles.h"
#include "res/resourceids.h"
#include "storage/workfolder.h"
#include "support/messagerecord.h"
#include "support/modal.h"
#include "support/testhome.h"
#include "support/unexpecteddialogs.h"
#include "ui/cmesage.h"

#include <QFile>
#include <QTest>

// Started without a file on the command line, the program reopens the last school, as office
// programs reopen their last document; without one that opens, it starts on the template unasked.
namespace {

// Filled in by the hook of runAndClose; shown stays false when no main window came up.
struct Seen
{
    bool shown = false;
    QString schoolFile;
    QString origin; // where the working database came from
};

// The hook has to be set before InitInstance, which does not return while the main window is open.
// It writes into seen by reference and reads the origin before it closes the window.
Seen runAndClose(CPelorinApp& app, EarlyStartup early = {})
{
    Seen seen;
    whenModal<CPelorinDlg>([&](CPelorinDlg* window) {
        seen.shown = true;
        seen.schoolFile = window->session().schoolFile;
        seen.origin = workingDatabaseOrigin();
        window->done(IDCANCEL);
    });
    app.InitInstance(std::move(early));
    return seen;
}

enum class LastSchool { Exists, Gone, Unreadable, None };

// The last school of the list as the row asks for it; empty for none.
QString prepareLastSchool(const TestHome& home, LastSchool last)
{
    const QString path = home.filePath(QStringLiteral("Շիրակ 5.dprc"));
    switch (last) {
    case LastSchool::Exists:
        QFile::copy(QStringLiteral(PELORIN_TEMPLATE_FILE), path);
        break;
    case LastSchool::Unreadable: {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("no school file");
        break;
    }
    case LastSchool::Gone:
        break;
    case LastSchool::None:
        return {};
    }
    // Gone and Unreadable are remembered too, so the list then names a path that cannot be opened.
    // None has returned before this and adds nothing to the list.
    RecentSchoolFiles::remember(path);
    return path;
}

} // namespace

Q_DECLARE_METATYPE(LastSchool)

class TestLastSchool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void init()
    {
        m_messages.clear();
        recordMessages(m_messages);
    }
    void cleanup() { failOnUnexpectedDialogs(); }

    void startWithoutFile_data()
    {
        QTest::addColumn<LastSchool>("last");
        QTest::addColumn<bool>("early");
        QTest::addColumn<bool>("reopens");
        QTest::newRow("the last school reopens") << LastSchool::Exists << false << true;
        QTest::newRow("the last school reopens, unpacked early") << LastSchool::Exists << true << true;
        QTest::newRow("gone: the template") << LastSchool::Gone << false << false;
        QTest::newRow("no school file: the template") << LastSchool::Unreadable << false << false;
        QTest::newRow("no school file, unpacked early: the template") << LastSchool::Unreadable << true << false;
        QTest::newRow("none yet: the template") << LastSchool::None << false << false;
    }
    void startWithoutFile()
    {
        QFETCH(LastSchool, last);
        QFETCH(bool, early);
        QFETCH(bool, reopens);
        const TestHome home;
        const QString path = prepareLastSchool(home, last);
        const QStringList arguments {QStringLiteral("pelorin")};
        EarlyStartup started;
        if (early) {
            started = startBeforeWindows(arguments, QStringLiteral(PELORIN_TEMPLATE_FILE));
            // The early start has to name the remembered path even for Unreadable, where the file
            // exists but holds no school. The fallback to the template shows only later, in
            // seen.origin.
            QCOMPARE(started.startupFile,
                     last == LastSchool::Exists || last == LastSchool::Unreadable
                         ? path
                         : QStringLiteral(PELORIN_TEMPLATE_FILE));
        }

        CPelorinApp app(arguments);
        const Seen seen = runAndClose(app, std::move(started));

        QVERIFY(seen.shown);
        // On the template the session has no school file, so the path is empty while the origin
        // still names the template.
        QCOMPARE(seen.schoolFile, reopens ? path : QString());
        QCOMPARE(seen.origin, reopens ? path : QStringLiteral(PELORIN_TEMPLATE_FILE));
        // Silently: the user did not ask for that file this time.
        QCOMPARE(m_messages, QStringList());
        // "no school file" is 14 bytes long, so the same size afterwards shows that the failed
        // opening did not replace or empty the file.
        if (last == LastSchool::Unreadable)
            QCOMPARE(QFile(path).size(), qint64(14));
    }

    // A file named on the command line comes before the last school, and is remembered.
    void commandLineComesFirst()
    {
        const TestHome home;
        const QString last = prepareLastSchool(home, LastSchool::Exists);
        const QString named = home.filePath(QStringLiteral("named.dprc"));
        QVERIFY(QFile::copy(QStringLiteral(PELORIN_TEMPLATE_FILE), named));

        CPelorinApp app({QStringLiteral("pelorin"), named});
        const Seen seen = runAndClose(app);

        QCOMPARE(seen.schoolFile, named);
        QCOMPARE(seen.origin, named);
        // The newest entry comes first: the file just opened goes in front of the one remembered
        // before.
        QCOMPARE(RecentSchoolFiles::load(), QStringList({named, last}));
        QVERIFY(m_messages.isEmpty());
    }

private:
    QStringList m_messages;
};

QTEST_MAIN(TestLastSchool)
#include "tst_lastschool.moc"
