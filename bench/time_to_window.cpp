// Starts a program and prints the milliseconds until the X server maps its window: the first
// mapped window whose title begins with the given text. The map is seen as an event, so the
// measurement neither polls nor loads the X server while the program starts.
// Usage: time_to_window TITLE-PREFIX PROGRAM [ARGUMENTS...]
// Exits 1 when the program ends, or 20 seconds pass, before such a window is mapped.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUpAfter = std::chrono::seconds(20);

template<typename Reply> using ReplyHandle = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name)
{
    const ReplyHandle<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data()), nullptr),
        std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string propertyText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    const ReplyHandle<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr),
        std::free);
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            size_t(xcb_get_property_value_length(reply.get()))};
}

struct Watch
{
    xcb_connection_t* connection;
    xcb_atom_t netWmName;
    std::string_view titlePrefix;

    bool titled(xcb_window_t window) const
    {
        std::string title = propertyText(connection, window, netWmName);
        if (title.empty())
            title = propertyText(connection, window, XCB_ATOM_WM_NAME);
        return title.starts_with(titlePrefix);
    }

    // A window manager maps the program's window inside a frame of its own: the frame's
    // children are looked at too.
    bool showsTitled(xcb_window_t window, int depth = 0) const
    {
        if (titled(window))
            return true;
        if (depth == 2)
            return false;
        const ReplyHandle<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), std::free);
        if (!tree)
            return false;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (showsTitled(children[i], depth + 1))
                return true;
        }
        return false;
    }
};

bool childEnded(pid_t child)
{
    int status = 0;
    return waitpid(child, &status, WNOHANG) == child;
}

void endChild(pid_t child)
{
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE-PREFIX PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, &screenNumber),
                                                                                  xcb_disconnect);
    if (xcb_connection_has_error(connection.get())) {
        std::fprintf(stderr, "cannot connect to the X display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection.get(), root, XCB_CW_EVENT_MASK, &events);
    const Watch watch {connection.get(), atomNamed(connection.get(), "_NET_WM_NAME"), argv[1]};

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }
    if (child < 0) {
        std::perror("fork");
        return 2;
    }

    pollfd display {xcb_get_file_descriptor(connection.get()), POLLIN, 0};
    bool ended = false;
    while (!ended && Clock::now() - start < kGiveUpAfter) {
        while (const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event {
            xcb_poll_for_event(connection.get()), std::free}) {
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const Clock::time_point mapped = Clock::now();
            if (watch.showsTitled(reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->window)) {
                std::printf("%.1f\n", std::chrono::duration<double, std::milli>(mapped - start).count());
                endChild(child);
                return 0;
            }
        }
        if (xcb_connection_has_error(connection.get()))
            break;
        ended = childEnded(child);
        // The timeout only looks after a program that ends without a window; a map wakes it at once.
        poll(&display, 1, 10);
    }
    if (!ended)
        endChild(child);
    std::fprintf(stderr, "%s showed no window titled \"%s...\"\n", argv[2], argv[1]);
    return 1;
}
