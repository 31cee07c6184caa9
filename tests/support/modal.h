#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// Acts on the next modal dialog as soon as it is shown and active, then ends it with 2 if the
// action left it open (also when a check inside the action failed).
template<class Dialog> void whenModal(std::function<void(Dialog*)> action)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [action, weakPoll = std::weak_ptr(poll)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (auto again = weakPoll.lock())
                QTimer::singleShot(10, [again] { (*again)(); });
            return;
        }
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            qWarning("the dialog did not become active");
        action(dialog);
        if (dialog->isVisible())
            dialog->done(2);
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
}
