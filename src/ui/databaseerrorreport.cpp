#include "ui/databaseerrorreport.h"

#include "db/databaseerror.h"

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

void ShowDatabaseError(QWidget* owner, const QString& description)
{
    qWarning().noquote() << "database error:" << description;
    const QString caption = QCoreApplication::applicationName();
    if (const PlainMessageHook& hook = plainMessageHook()) {
        hook(description, caption);
        return;
    }
    QMessageBox box(QMessageBox::Warning, caption, description, QMessageBox::Ok,
                    owner ? owner : QApplication::activeWindow());
    // The engine's text is shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void setPlainMessageHook(PlainMessageHook hook)
{
    plainMessageHook() = std::move(hook);
}

bool runHandler(QWidget* owner, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const DatabaseError& error) {
        ShowDatabaseError(owner, error.description());
    } catch (const std::exception& error) {
        // Out of memory included: the handler ends, the program stays usable.
        ShowDatabaseError(owner, QString::fromLocal8Bit(error.what()));
    }
    return false;
}
