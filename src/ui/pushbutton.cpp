/*
 * A push button that can tell whether anything is connected to its clicked() signal.
 */
#include "ui/pushbutton.h"

#include <QMetaMethod>

PushButton::PushButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    // Inside a QDialog, Qt would otherwise make the button auto-default.
    setAutoDefault(false);
}

bool PushButton::hasClickHandler() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&QAbstractButton::clicked));
}
