#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

// The system's request to end (SIGTERM, as at logout or shutdown) is answered the way closing
// the main window is, so that the work is saved and the school file's lock let go. One object
// at a time; the signal's former handling returns when it goes.
class TerminationRequest : public QObject
{
    Q_OBJECT

public:
    explicit TerminationRequest(std::function<void()> onRequest);
    ~TerminationRequest() override;
    TerminationRequest(const TerminationRequest&) = delete;
    TerminationRequest& operator=(const TerminationRequest&) = delete;

private:
    void takeRequest();

    std::function<void()> m_onRequest;
    int m_fds[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
};
