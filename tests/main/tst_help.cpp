#include "main/helpwindow.h"
#include "support/mainwindowfixture.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

namespace {

QString helpPage()
{
    return QFileInfo(QStringLiteral(PELORIN_TEMPLATE_FILE)).absolutePath() + QStringLiteral("/help.htm");
}

// Where in the browser's viewport the text of the link stands.
QPoint linkPosition(QTextBrowser* browser, const QString& linkText)
{
    const QTextCursor found = browser->document()->find(linkText);
    if (found.isNull())
        return {};
    QTextCursor middle(browser->document());
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    return browser->cursorRect(middle).center();
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { setDesktopOpener({}); }

    void desktopOpensThePage()
    {
        MainWindowFixture fixture;
        QList<QUrl> opened;
        setDesktopOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        bool ownWindow = true;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnHelp();
            ownWindow = window->findChild<HelpWindow*>() != nullptr;
        });
        QCOMPARE(opened, QList<QUrl> {QUrl::fromLocalFile(helpPage())});
        QVERIFY(!ownWindow);
        QVERIFY(fixture.messages.empty());
    }

    void ownWindowShowsThePageWhenTheDesktopCannot()
    {
        MainWindowFixture fixture;
        int desktopAsked = 0;
        setDesktopOpener([&](const QUrl&) {
            ++desktopAsked;
            return false;
        });
        int windows = 0;
        bool shown = false;
        QString title;
        QUrl afterLink;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnHelp();
            window->OnHelp();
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
        QCOMPARE(desktopAsked, 2);
        QCOMPARE(windows, 1);
        QVERIFY(shown);
        QCOMPARE(title, QStringLiteral("Varkemo - Օգնություն"));
        QCOMPARE(afterLink.toLocalFile(), helpPage());
        QCOMPARE(afterLink.fragment(), QStringLiteral("open"));
        QVERIFY(fixture.messages.empty());
    }

    void missingPageIsReported()
    {
        MainWindowFixture fixture;
        QTemporaryDir program;
        g_szTemplateFile = program.filePath(QStringLiteral("new.dprc"));
        bool desktopAsked = false;
        setDesktopOpener([&](const QUrl&) {
            desktopAsked = true;
            return true;
        });
        bool ownWindow = true;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnHelp();
            ownWindow = window->findChild<HelpWindow*>() != nullptr;
        });
        QVERIFY(!desktopAsked);
        QVERIFY(!ownWindow);
        QCOMPARE(fixture.messages.size(), size_t(1));
        QVERIFY(fixture.messages.front().contains(program.filePath(QStringLiteral("help.htm"))));
        QVERIFY(fixture.messages.front().startsWith(QStringLiteral("Օգնության ֆայլը չի գտնվել")));
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
