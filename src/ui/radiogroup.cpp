/*
 * Keeps one button of a group reachable by Tab and recomputes which one whenever a button is
 * toggled.
 */
#include "ui/radiogroup.h"

#include <QAbstractButton>

RadioGroupTabStop::RadioGroupTabStop(const QList<QAbstractButton*>& buttons)
    : QObject(buttons.isEmpty() ? nullptr : buttons.first())
{
    for (QAbstractButton* const button : buttons) {
        m_buttons << button;
        connect(button, &QAbstractButton::toggled, this, &RadioGroupTabStop::updateTabStop);
    }
    updateTabStop();
}

void RadioGroupTabStop::updateTabStop()
{
    QAbstractButton* stop = nullptr;
    for (QAbstractButton* const button : std::as_const(m_buttons)) {
        // A destroyed button reads as null through its QPointer. If several are checked, the last
        // one wins.
        if (button && button->isChecked())
            stop = button;
    }
    if (!stop && !m_buttons.isEmpty())
        stop = m_buttons.first();
    for (QAbstractButton* const button : std::as_const(m_buttons)) {
        // ClickFocus makes Tab pass a button by while a mouse click can still focus it.
        if (button)
            button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}
