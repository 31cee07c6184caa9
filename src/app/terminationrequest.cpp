/*
 * Turns SIGTERM into an ordinary call on the event loop. The signal handler writes one byte into a
 * socket pair, the notifier on the other end wakes, and takeRequest empties the socket and runs
 * the callback outside signal context. The handler finds the socket through a file-level variable,
 * which is why only one object may exist at a time.
 */
#include "app/terminationrequest.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_writeEnd = -1;
struct sigaction g_former
{
};

// Only what is safe in a signal handler: one byte into the socket the event loop watches.
void noteRequest(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
}

} // namespace

TerminationRequest::TerminationRequest(std::function<void()> onRequest)
    : m_onRequest(std::move(onRequest))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_fds) != 0)
        return;
    // Set before the handler is installed, so that the first signal already finds a valid
    // descriptor.
    g_writeEnd = m_fds[0];
    m_notifier = std::make_unique<QSocketNotifier>(m_fds[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationRequest::takeRequest);
    struct sigaction action
    {
    };
    action.sa_handler = noteRequest;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the signal are restarted where the system allows it, instead of
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &g_former);
}

TerminationRequest::~TerminationRequest()
{
    // Negative when the socket pair was never made: no handler was installed then, so there is
    // none to restore.
    if (m_fds[0] < 0)
        return;
    ::sigaction(SIGTERM, &g_former, nullptr);
    // Cleared only after the former handling is back, when noteRequest is no longer called for new
    // signals.
    g_writeEnd = -1;
    m_notifier.reset();
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

void TerminationRequest::takeRequest()
{
    char bytes[16];
    // Reads until the non-blocking socket is empty, so that several signals in a row give one
    // callback and the notifier does not fire again for old bytes.
    while (::read(m_fds[1], bytes, sizeof bytes) > 0) { }
    m_onRequest();
}
