#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;

// Radio buttons that Tab reaches as one control, as a dialog's group of them: Tab stops at the
// checked button, or at the first while none is checked; the arrow keys move among them and
// Space checks the one with the focus. The buttons keep their place in the Tab order.
class RadioGroupTabStop : public QObject
{
    Q_OBJECT

public:
    // buttons: in Tab order, with one parent; it lives as long as the first of them.
    explicit RadioGroupTabStop(const QList<QAbstractButton*>& buttons);

private:
    void updateTabStop();

    QList<QPointer<QAbstractButton>> m_buttons;
};
