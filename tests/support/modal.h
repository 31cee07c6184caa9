#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on the next modal window as soon as it is shown: tests drive modal dialogs this way.
template<class Window> void whenModal(std::function<void(Window*)> action)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [action, poll] {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
            action(window);
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}
