#pragma once

#include <QDialog>

class QTextBrowser;
class QUrl;

// Help: the page "help.htm" beside the template school file, shown in the program's own help
// window. A missing page is reported, never ignored.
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
