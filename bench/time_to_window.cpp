// Starts a program and prints two times in milliseconds: until the X server maps its window
// (the first mapped window whose title begins with the given text), and until that window's
// first paint is finished: the last drawing into it before it stays quiet for kQuietGap. Map
// and drawing are seen as events (the drawing through the DAMAGE extension), so the
// measurement neither polls nor loads the X server while the program starts. Then the window's
// width and height in pixels: what a window pays for its area is told from the rest by them.
// Usage: time_to_window TITLE-PREFIX PROGRAM [ARGUMENTS...]
// Exits 1 when the program ends, or 20 seconds pass, before such a window is mapped and painted.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUpAfter = std::chrono::seconds(20);
// A window is painted once no drawing reaches it for this long: longer than the gaps between
// the parts of one paint, shorter than a text cursor's blink.
constexpr auto kQuietGap = std::chrono::milliseconds(150);

template<typename Reply> using ReplyHandle = std::unique_ptr<Reply, decltype(&std::free)>;
using EventHandle = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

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
    std::optional<xcb_window_t> titledWindowIn(xcb_window_t window, int depth = 0) const
    {
        if (titled(window))
            return window;
        if (depth == 2)
            return std::nullopt;
        const ReplyHandle<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), std::free);
        if (!tree)
            return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (const std::optional<xcb_window_t> found = titledWindowIn(children[i], depth + 1))
                return found;
        }
        return std::nullopt;
    }
};

// The drawing into every top-level window from the moment it is made, so that none of the
// first paint is missed; the window to time is known only once it is mapped with its title.
class DamageLog
{
public:
    DamageLog(xcb_connection_t* connection, uint8_t firstEvent)
        : m_connection(connection)
        , m_notifyEvent(firstEvent + XCB_DAMAGE_NOTIFY)
    {
    }

    void follow(xcb_window_t window)
    {
        const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
        xcb_damage_create(m_connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        m_damageOf[window] = damage;
    }

    // True for a damage event, whose time is then kept for its window.
    bool take(const xcb_generic_event_t* event, Clock::time_point now)
    {
        if ((event->response_type & 0x7f) != m_notifyEvent)
            return false;
        const auto* const notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
        m_lastDrawn[notify->drawable] = now;
        // A non-empty level reports once until the damage is taken away; then the next drawing.
        xcb_damage_subtract(m_connection, notify->damage, XCB_NONE, XCB_NONE);
        xcb_flush(m_connection);
        return true;
    }

    std::optional<Clock::time_point> lastDrawn(xcb_window_t window) const
    {
        const auto found = m_lastDrawn.find(window);
        return found == m_lastDrawn.end() ? std::nullopt : std::optional(found->second);
    }

private:
    xcb_connection_t* m_connection;
    uint8_t m_notifyEvent;
    std::map<xcb_window_t, xcb_damage_damage_t> m_damageOf;
    std::map<xcb_window_t, Clock::time_point> m_lastDrawn;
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

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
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
    const xcb_query_extension_reply_t* const damageExtension = xcb_get_extension_data(connection.get(), &xcb_damage_id);
    if (!damageExtension || !damageExtension->present) {
        std::fprintf(stderr, "the X display has no DAMAGE extension\n");
        return 2;
    }
    // The server takes no damage request from a client that has not asked for the version.
    std::free(xcb_damage_query_version_reply(
        connection.get(),
        xcb_damage_query_version(connection.get(), XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection.get(), root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection.get());
    const Watch watch {connection.get(), atomNamed(connection.get(), "_NET_WM_NAME"), argv[1]};
    DamageLog damage(connection.get(), damageExtension->first_event);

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
    std::optional<xcb_window_t> shown;
    Clock::time_point mapped;
    bool ended = false;
    while (!ended && Clock::now() - start < kGiveUpAfter) {
        while (const EventHandle event {xcb_poll_for_event(connection.get()), std::free}) {
            const Clock::time_point now = Clock::now();
            if (damage.take(event.get(), now))
                continue;
            switch (event->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY:
                damage.follow(reinterpret_cast<const xcb_create_notify_event_t*>(event.get())->window);
                xcb_flush(connection.get());
                break;
            case XCB_MAP_NOTIFY:
                if (!shown) {
                    shown = watch.titledWindowIn(reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->window);
                    mapped = now;
                }
                break;
            default:
                break;
            }
        }
        if (xcb_connection_has_error(connection.get()))
            break;
        int waitMilliseconds = 10; // only looks after a program that ends early; an event wakes it at once
        if (shown) {
            if (const std::optional<Clock::time_point> drawn = damage.lastDrawn(*shown)) {
                const Clock::time_point quietFrom = *drawn + kQuietGap;
                const Clock::time_point now = Clock::now();
                if (now >= quietFrom) {
                    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
                        xcb_get_geometry_reply(connection.get(), xcb_get_geometry(connection.get(), *shown), nullptr),
                        std::free);
                    std::printf("%.1f %.1f %d %d\n", millisecondsBetween(start, mapped),
                                millisecondsBetween(start, *drawn), geometry ? int(geometry->width) : 0,
                                geometry ? int(geometry->height) : 0);
                    endChild(child);
                    return 0;
                }
                waitMilliseconds = int(std::chrono::ceil<std::chrono::milliseconds>(quietFrom - now).count());
            }
        }
        ended = childEnded(child);
        poll(&display, 1, waitMilliseconds);
    }
    if (!ended)
        endChild(child);
    std::fprintf(stderr, "%s showed no painted window titled \"%s...\"\n", argv[2], argv[1]);
    return 1;
}
