#pragma once

#include <QDialog>
#include <functional>

class QTextBrowser;
class QUrl;

// Help: the page "help.htm" beside the template school file, opened by the desktop's program for
// it, else shown in the program's own help window. A missing page is reported, never ignored.
void showHelp(QWidget* owner);

// The program's own help window: a child of the main window, so that it stays usable while
// the main window runs, and shown once however often help is asked for.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    HelpWindow(QWidget* owner, const QUrl& page);

    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};

// Tests decide whether the desktop opens the page; an empty opener restores the desktop's.
using DesktopOpener = std::function<bool(const QUrl&)>;
void setDesktopOpener(DesktopOpener opener);
