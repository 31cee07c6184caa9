#pragma once

#include "ui/databaseerrorreport.h"

#include <QObject>

// Connects a signal to a dialog's handler. A database failure inside the handler ends it and
// is shown with the database-error report under heading; the window stays usable.
template<class Sender, class Signal, class Dialog, class... Args>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, Dialog* dialog, void (Dialog::*handler)(Args...),
                                       const QString& heading = DatabaseErrorHeading)
{
    return QObject::connect(sender, signal, dialog, [dialog, handler, heading](Args... args) {
        runHandler(
            dialog, [&] { (dialog->*handler)(args...); }, heading);
    });
}

// The same for a handler of an object that is no window: owner is the window the report belongs to.
template<class Sender, class Signal, class Receiver, class... Args>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)(Args...), QWidget* owner,
                                       const QString& heading = DatabaseErrorHeading)
{
    return QObject::connect(sender, signal, receiver, [receiver, handler, owner, heading](Args... args) {
        runHandler(
            owner, [&] { (receiver->*handler)(args...); }, heading);
    });
}
