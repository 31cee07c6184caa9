#pragma once

#include "support/modal.h"
#include "ui/cmesage.h"
#include "ui/cmyfiledialog.h"
#include "ui/databaseerrorreport.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

// A window that meets a fault shows a box; where the test expects none, the box fails the running
// test with what it says and is answered as dismissed, instead of waiting for a user who never comes.

namespace UnexpectedDialogs {

inline void fail(const QString& what)
{
    if (!QTest::currentTestFunction())
        qFatal("%s, outside a test function", qPrintable(what));
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
}

// A modal dialog that no test acts on for this long waits for nobody.
constexpr int UnattendedMs = 2000;

} // namespace UnexpectedDialogs

// Fails the running test and closes the active modal dialog when no test acts on it (whenModal,
// ActingOn) for two seconds: an editor or another window that opens where the test expects none.
inline void failOnUnattendedModals()
{
    static QPointer<QTimer> timer;
    if (timer)
        return;
    timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer,
                     [watched = QPointer<QWidget>(), since = QElapsedTimer()]() mutable {
                         QWidget* const modal = QApplication::activeModalWidget();
                         if (!modal || isActedOn(modal)) {
                             watched.clear();
                             return;
                         }
                         if (modal != watched) {
                             watched = modal;
                             since.start();
                             return;
                         }
                         if (since.elapsed() < UnexpectedDialogs::UnattendedMs)
                             return;
                         watched.clear();
                         UnexpectedDialogs::fail(
                             QStringLiteral("unexpected dialog %1 \"%2\" was left open")
                                 .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle()));
                         if (auto* const dialog = qobject_cast<QDialog*>(modal)) {
                             dialog->reject();
                             if (dialog->isVisible())
                                 dialog->done(QDialog::Rejected);
                         } else {
                             modal->close();
                         }
                     });
    timer->start(100);
}

// A message or a database-error report fails the running test and is dismissed, and so is a modal
// dialog left open: for a suite that shows the real file dialog.
inline void failOnUnexpectedMessages()
{
    CMesage::setTestHook([](const CMesage& message) {
        UnexpectedDialogs::fail(QStringLiteral("unexpected message: ") + message.m_strText);
        return CMesage::Dismissed;
    });
    setPlainMessageHook([](const QString& text, const QString& caption) {
        UnexpectedDialogs::fail(QStringLiteral("unexpected database-error report \"%1\": %2").arg(caption, text));
    });
    failOnUnattendedModals();
}

// For window suites, in initTestCase() and again in cleanup() after a test that set hooks of its
// own: the same, and a file dialog fails the test and is cancelled.
inline void failOnUnexpectedDialogs()
{
    failOnUnexpectedMessages();
    CMyFileDialog::setTestHook([](const CMyFileDialog& dialog) {
        UnexpectedDialogs::fail(QStringLiteral("unexpected file dialog \"%1\" in %2")
                                    .arg(dialog.windowTitle(), dialog.directory().absolutePath()));
        return QString();
    });
}
