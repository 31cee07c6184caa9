/*
 * Moves a dialog so that its outer rectangle shares its centre with that of the owner's window.
 */
#include "ui/windowplacement.h"

#include <QMargins>
#include <QWidget>
#include <QWindow>

namespace {

QMargins frameOf(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

void centreOverOwner(QWidget* dialog)
{
    const QWidget* const owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    QMargins frame = dialog->windowHandle() ? dialog->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        frame = frameOf(owner);
    const QSize outer = dialog->size().grownBy(frame);
    const QRect ownerOuter = owner->frameGeometry();
    // move() places the corner of the frame, so both sizes here are outer ones. An owner at left
    // 100 and 800 wide puts a dialog 300 wide at 100 + (800 - 300) / 2 = 350.
    dialog->move(ownerOuter.left() + (ownerOuter.width() - outer.width()) / 2,
                 ownerOuter.top() + (ownerOuter.height() - outer.height()) / 2);
}
