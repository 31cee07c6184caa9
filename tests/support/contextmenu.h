#pragma once

#include "support/typing.h"
#include "ui/listview.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// Right-clicks a row (-1: below the rows) and picks entry from the context menu, with the
// mouse or with the arrow keys and Enter; a disabled entry is left alone.
inline void chooseFromContextMenu(ListView* list, int row, const QString& entry, bool byKeys = false)
{
    auto menuShown = std::make_shared<bool>(false);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [menuShown, entry, byKeys, weakPoll = std::weak_ptr(poll)] {
        auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (auto again = weakPoll.lock(); again && !*menuShown)
                QTimer::singleShot(10, [again] { (*again)(); });
            return;
        }
        *menuShown = true;
        const auto actions = menu->actions();
        for (QAction* const action : actions) {
            if (action->text() != entry)
                continue;
            // A greyed entry cannot be chosen, by the mouse or by the keys.
            if (!action->isEnabled())
                break;
            if (!byKeys) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                break;
            }
            for (int i = 0; i < actions.size() && menu->activeAction() != action; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            pressEnter(menu);
        }
        if (menu->isVisible())
            menu->close();
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
    const QPoint point = row >= 0 ? list->visualRect(list->model()->index(row, 1)).center()
                                  : QPoint(5, list->viewport()->height() - 3);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, point);
    if (!*menuShown) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, list->viewport()->mapToGlobal(point));
        QApplication::sendEvent(list->viewport(), &event);
    }
    *menuShown = true; // ends the polling
}
