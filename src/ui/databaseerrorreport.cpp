/*
 * Turns a failed handler into one message for the user. runHandler() catches the exception and
 * passes its text, and for a DatabaseError its cause, to ShowDatabaseError(), which puts the
 * message together, logs it, and then shows it in a modal box or gives it to the hook.
 */
#include "ui/databaseerrorreport.h"

#include "db/databaseerror.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QtDebug>
#include <exception>

namespace {

PlainMessageHook& plainMessageHook()
{
    static PlainMessageHook hook;
    return hook;
}

} // namespace

QString DatabaseErrorCause::text(FailureCause cause)
{
    switch (cause) {
    case FailureCause::Unknown:
        // Leads to the empty text below, which ShowDatabaseError() takes as a sign to leave out
        // the cause line.
        break;
    case FailureCause::DiskFull:
        return diskFull;
    case FailureCause::IdsExhausted:
        return idsExhausted;
    case FailureCause::ReadOnly:
        return readOnly;
    case FailureCause::Busy:
        return busy;
    case FailureCause::Damaged:
        return damaged;
    case FailureCause::InputOutput:
        return inputOutput;
    case FailureCause::OutOfMemory:
        return outOfMemory;
    case FailureCause::CannotOpen:
        return cannotOpen;
    }
    return {};
}

void ShowDatabaseError(QWidget* owner, const QString& description, const QString& heading, FailureCause cause)
{
    const QString causeText = DatabaseErrorCause::text(cause);
    // Heading H, cause C and description D give "H\nC\n\nD"; without a cause "H\n\nD"; with the
    // heading alone just "H", with no trailing line breaks.
    const QString headed = causeText.isEmpty() ? heading : heading + QLatin1Char('\n') + causeText;
    const QString text = description.isEmpty() ? headed : headed + QStringLiteral("\n\n") + description;
    qWarning().noquote() << "database error:" << text;
    const QString caption = QCoreApplication::applicationName();
    // The hook replaces only the box: the text has been logged by now, and nothing waits for a
    // click.
    if (const PlainMessageHook& hook = plainMessageHook()) {
        hook(text, caption);
        return;
    }
    // Without an owner the active window becomes the parent, so that the box belongs to the window
    // in use.
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner ? owner : QApplication::activeWindow());
    // The engine's text is shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Լավ"));
    box.exec();
}

void setPlainMessageHook(PlainMessageHook hook)
{
    plainMessageHook() = std::move(hook);
}

bool runHandler(QWidget* owner, const std::function<void()>& handler, const QString& heading)
{
    // Catch clauses are tried in order, so the one that knows the cause stands first. An exception
    // not derived from std::exception passes through to the caller.
    try {
        handler();
        return true;
    } catch (const DatabaseError& error) {
        ShowDatabaseError(owner, error.description(), heading, error.cause());
    } catch (const std::exception& error) {
        // Out of memory included: the handler ends, the program stays usable.
        ShowDatabaseError(owner, QString::fromLocal8Bit(error.what()), heading);
    }
    return false;
}
