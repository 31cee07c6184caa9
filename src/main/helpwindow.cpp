/*
 * Shows the help page in a window of the program, or a message when the page isn't there. showHelp
 * derives the page's path from the template file and reuses a help window that its owner already
 * has.
 */
#include "main/helpwindow.h"

#include "storage/workfolder.h"
#include "ui/usermessages.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString helpNotFound(const QString& helpFile)
{
    return QStringLiteral("Օգնության ֆայլը չի գտնվել:\n(") + helpFile + QLatin1Char(')');
}

} // namespace

HelpWindow::HelpWindow(QWidget* owner, const QUrl& page)
    : QDialog(owner)
    , m_browser(new QTextBrowser(this))
{
    // Closing destroys the window, so the search in showHelp finds only one that is still open or
    // about to go.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Օգնություն"));
    m_browser->setOpenExternalLinks(true);
    m_browser->setSource(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(720, 600);
}

void showHelp(QWidget* owner)
{
    // Only the file name changes: "/app/new.dprc" gives "/app/help.htm". The template path has to
    // contain "new.dprc", or it would stay as it is.
    const QString helpFile = QString(g_szTemplateFile).replace(QStringLiteral("new.dprc"), QStringLiteral("help.htm"));
    if (!QFileInfo(helpFile).isFile()) {
        showMessage(helpNotFound(helpFile));
        return;
    }
    // Never the desktop's opener: it reports success as soon as it starts, also where it then opens nothing.
    auto* window = owner->findChild<HelpWindow*>();
    if (!window)
        window = new HelpWindow(owner, QUrl::fromLocalFile(helpFile));
    window->show();
    window->raise();
    window->activateWindow();
}
