/*
 * Clicks the help button on the main window's toolbar and checks what the user gets: the program's
 * own help window although the desktop's opener fails, a single window after two clicks, and a
 * message when the page is missing. Each test works inside MainWindowFixture::withWindow and
 * carries its findings out in local variables, which are compared after the callback.
 * FailingDesktopOpener changes PATH and the handler of file addresses for the whole process while
 * it lives, and puts both back when it goes.
 */
#include "main/helpwindow.h"
#include "main/maintoolbar.h"
#include "support/mainwindowfixture.h"
#include "support/unexpecteddialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace {

// The page is expected in the folder of the template file, under the fixed name help.htm.
QString helpPage()
{
    return QFileInfo(QStringLiteral(PELORIN_TEMPLATE_FILE)).absolutePath() + QStringLiteral("/help.htm");
}

// Where in the browser's viewport the text of the link stands.
QPoint linkPosition(QTextBrowser* browser, const QString& linkText)
{
    // A text that is not in the page gives a null cursor and so a null point, which the caller
    // must check before it clicks.
    const QTextCursor found = browser->document()->find(linkText);
    if (found.isNull())
        return {};
    QTextCursor middle(browser->document());
    // The middle of the text is aimed at, so the click falls inside the link and not on its edge:
    // a match from 10 to 30 gives position 20. cursorRect counts in viewport coordinates, so the
    // click has to go to the viewport.
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    return browser->cursorRect(middle).center();
}

// The user clicks "Օգնություն" on the toolbar.
void clickHelp(CPelorinDlg* window)
{
    const QToolBar* const toolbar = window->findChild<QToolBar*>();
    QWidget* const button = toolbar->widgetForAction(toolbarCommand(toolbar, ResourceId::CommandHelp));
    QTest::mouseClick(button, Qt::LeftButton);
}

// A desktop whose opener starts but opens nothing: "xdg-open" on PATH is a script that only
// notes its arguments and fails, and file addresses go to it the way the desktop's services
// send them, counting as opened once the opener has started.
class FailingDesktopOpener : public QObject
{
    Q_OBJECT

public:
    FailingDesktopOpener()
    {
        const QString script = m_bin.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            qWarning("cannot write %s", qPrintable(script));
        file.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\nexit 1\n").arg(calls()).toUtf8());
        file.close();
        // Without the execute permission the script could not be started as a command.
        file.setPermissions(file.permissions() | QFile::ExeOwner);
        m_path = qgetenv("PATH");
        // The script's folder goes in front, so it is found before an installed xdg-open; the old
        // value is kept for the destructor.
        qputenv("PATH", m_bin.path().toUtf8() + ':' + m_path);
        // The slot is called by its name through the meta-object, so renaming open() means
        // changing this string too.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
    }
    ~FailingDesktopOpener() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        qputenv("PATH", m_path);
    }

    QString calls() const { return m_bin.filePath(QStringLiteral("calls")); }

public Q_SLOTS:
    // startDetached does not wait for the script to end, so its exit code 1 never comes back to
    // the caller.
    void open(const QUrl& url) { QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()}); }

private:
    // Removed with the script and the notes in it, after the destructor's body has restored PATH.
    QTemporaryDir m_bin;
    QByteArray m_path;
};

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void ownWindowShowsWhenTheDesktopOpenerFails()
    {
        MainWindowFixture fixture;
        const FailingDesktopOpener desktop;
        // The desktop's services indeed report success for the page.
        QVERIFY(QDesktopServices::openUrl(QUrl::fromLocalFile(helpPage())));
        // The script runs as a process of its own, so its notes may appear some time after openUrl
        // has returned.
        QTRY_VERIFY(QFileInfo::exists(desktop.calls()));

        bool shown = false;
        QString title;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            clickHelp(window);
            auto* const help = window->findChild<HelpWindow*>();
            QVERIFY(help);
            QVERIFY(QTest::qWaitForWindowExposed(help));
            shown = help->isVisible();
            title = help->browser()->documentTitle();
        });
        QVERIFY(shown);
        QCOMPARE(title, QStringLiteral("Varkemo - Օգնություն"));
        QVERIFY(fixture.messages.empty());
    }

    void ownWindowShowsThePageOnce()
    {
        MainWindowFixture fixture;
        int windows = 0;
        bool shown = false;
        QString title;
        QUrl afterLink;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            clickHelp(window);
            // The second click comes while the first help window is there and must not add another
            // one.
            clickHelp(window);
            const QList<HelpWindow*> found = window->findChildren<HelpWindow*>();
            windows = int(found.size());
            if (found.isEmpty())
                return;
            HelpWindow* help = found.first();
            QVERIFY(QTest::qWaitForWindowExposed(help));
            shown = help->isVisible();
            QTextBrowser* browser = help->browser();
            title = browser->documentTitle();
            help->grab().save(QDir::temp().filePath(QStringLiteral("pelorin-help.png")));
            const QPoint link = linkPosition(browser, QStringLiteral("Դպրոցի ֆայլի բացում"));
            QVERIFY(!link.isNull());
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, link);
            afterLink = browser->source();
        });
        QCOMPARE(windows, 1);
        QVERIFY(shown);
        QCOMPARE(title, QStringLiteral("Varkemo - Օգնություն"));
        // The link leads to a place in the same page: the file stays and the fragment becomes
        // "open".
        QCOMPARE(afterLink.toLocalFile(), helpPage());
        QCOMPARE(afterLink.fragment(), QStringLiteral("open"));
        QVERIFY(fixture.messages.empty());
    }

    void missingPageIsReported()
    {
        MainWindowFixture fixture;
        QTemporaryDir program;
        // The help page is looked for beside the template file, so pointing that at an empty
        // folder makes the page missing.
        g_szTemplateFile = program.filePath(QStringLiteral("new.dprc"));
        // Starts as true, so the test fails if the callback never gets as far as looking.
        bool ownWindow = true;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            clickHelp(window);
            ownWindow = window->findChild<HelpWindow*>() != nullptr;
        });
        QVERIFY(!ownWindow);
        QCOMPARE(fixture.messages.size(), size_t(1));
        QVERIFY(fixture.messages.front().contains(program.filePath(QStringLiteral("help.htm"))));
        QVERIFY(fixture.messages.front().startsWith(QStringLiteral("Օգնության ֆայլը չի գտնվել")));
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
