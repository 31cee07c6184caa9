#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// Marks a dialog as in the test's hands while the test acts on it, so that the guard against
// dialogs left open (unexpecteddialogs.h) lets it be.
inline constexpr char actedOnProperty[] = "pelorinTestActsOn";

class ActingOn
{
public:
    explicit ActingOn(QWidget* dialog)
        : m_dialog(dialog)
    {
        m_dialog->setProperty(actedOnProperty, m_dialog->property(actedOnProperty).toInt() + 1);
    }
    ~ActingOn()
    {
        if (m_dialog)
            m_dialog->setProperty(actedOnProperty, m_dialog->property(actedOnProperty).toInt() - 1);
    }
    ActingOn(const ActingOn&) = delete;
    ActingOn& operator=(const ActingOn&) = delete;

private:
    QPointer<QWidget> m_dialog;
};

inline bool isActedOn(const QWidget* dialog)
{
    return dialog->property(actedOnProperty).toInt() > 0;
}

// Acts on a modal dialog once it is active, then ends it with 2 if the action left it open (also
// when a check inside the action failed).
template<class Dialog> void actOnModal(Dialog* dialog, const std::function<void(Dialog*)>& action)
{
    const ActingOn actingOn(dialog);
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog))
        qWarning("the dialog did not become active");
    action(dialog);
    // Through QDialog: a dialog such as QFileDialog hides its done().
    if (dialog->isVisible())
        static_cast<QDialog*>(dialog)->done(2);
}

// Acts on the next modal dialog as soon as it is shown, as actOnModal does.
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
        actOnModal(dialog, action);
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
}
