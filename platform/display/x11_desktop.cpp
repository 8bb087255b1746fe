// RandR's monitors, the window manager's _NET_WORKAREA and check window, each with a fallback when absent.
#include "x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdint>

namespace ppc::display::x11 {

namespace {

Rectangle wholeScreen(Display* display) {
    const int screen = DefaultScreen(display);
    return {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

bool hasMonitorList(Display* display) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor) &&
           (major > 1 || (major == 1 && minor >= 5));
}

// A 32-bit property of a window, as longs (Xlib's form of 32-bit items).
std::vector<long> longs(const Connection& connection, Window window, Atom property, Atom wanted, long most) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(connection.display(), window, property, 0, most, False, wanted, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (type == wanted && format == 32) {
            const auto* items = reinterpret_cast<const long*>(data);
            values.assign(items, items + count);
        }
        XFree(data);
    }
    return values;
}

std::vector<long> rootCardinals(const Connection& connection, Atom property, long most) {
    return longs(connection, connection.root(), property, XA_CARDINAL, most);
}

// Whether every desktop's four numbers are the first one's: then which desktop is current does not
// matter, and is not asked.
bool allAlike(const std::vector<long>& areas) {
    for (std::size_t i = 4; i + 4 <= areas.size(); i += 4) {
        if (!std::equal(areas.begin(), areas.begin() + 4, areas.begin() + static_cast<std::ptrdiff_t>(i))) return false;
    }
    return true;
}

}  // namespace

std::vector<Rectangle> monitors(const Connection& connection) {
    Display* display = connection.display();
    std::vector<Rectangle> found;
    if (hasMonitorList(display)) {
        int count = 0;
        if (XRRMonitorInfo* list = XRRGetMonitors(display, connection.root(), True, &count)) {
            for (int i = 0; i < count; ++i) {
                const Rectangle monitor{list[i].x, list[i].y, list[i].width, list[i].height};
                if (monitor.width <= 0 || monitor.height <= 0) continue;
                if (list[i].primary) found.insert(found.begin(), monitor);
                else found.push_back(monitor);
            }
            XRRFreeMonitors(list);
        }
    }
    if (found.empty()) found.push_back(wholeScreen(display));
    return found;
}

Rectangle monitorAt(const std::vector<Rectangle>& monitors, int x, int y) {
    for (const Rectangle& monitor : monitors) {
        if (monitor.contains(x, y)) return monitor;
    }
    return monitors.empty() ? Rectangle{} : monitors.front();
}

Rectangle workAreaOf(const Connection& connection, const Rectangle& monitor) {
    // Four numbers a desktop; more desktops than this no desktop has.
    constexpr long kMostDesktops = 512;
    const std::vector<long> areas = rootCardinals(connection, connection.atoms().netWorkarea, 4 * kMostDesktops);
    if (areas.size() < 4) return monitor;
    long current = 0;
    if (!allAlike(areas)) {
        const std::vector<long> desktop = rootCardinals(connection, connection.atoms().netCurrentDesktop, 1);
        current = desktop.empty() ? 0 : desktop.front();
    }
    if (current < 0 || current >= kMostDesktops || areas.size() < static_cast<std::size_t>(current + 1) * 4) {
        return monitor;
    }
    // 32-bit items: their sums need 64 bits.
    const auto item = [&](int index) {
        return static_cast<std::int64_t>(areas[static_cast<std::size_t>(current * 4 + index)]);
    };
    const std::int64_t left = std::max<std::int64_t>(monitor.x, item(0));
    const std::int64_t top = std::max<std::int64_t>(monitor.y, item(1));
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{monitor.x} + monitor.width, item(0) + item(2));
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{monitor.y} + monitor.height, item(1) + item(3));
    // A work area that misses the monitor says nothing about it.
    if (right <= left || bottom <= top) return monitor;
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

void pointerPosition(const Connection& connection, int* x, int* y) {
    Window root = None, child = None;
    int windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    *x = *y = 0;
    if (!XQueryPointer(connection.display(), connection.root(), &root, &child, x, y, &windowX, &windowY, &buttons)) {
        *x = *y = 0;
    }
}

bool windowManagerAnswers(Connection& connection) {
    const Atom check = connection.atoms().netSupportingWmCheck;
    const std::vector<long> named = longs(connection, connection.root(), check, XA_WINDOW, 1);
    if (named.empty()) return false;
    const Window checkWindow = static_cast<Window>(named.front());
    // A window manager that ended leaves its name behind on the root, naming a window now gone.
    connection.expectRefusalsOf(checkWindow);
    const std::vector<long> itself = longs(connection, checkWindow, check, XA_WINDOW, 1);
    connection.expectRefusalsOf(None);
    return !itself.empty() && static_cast<Window>(itself.front()) == checkWindow;
}

void askWindowManager(const Connection& connection, Window window, Atom type, const std::array<long, 4>& data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (std::size_t i = 0; i < data.size(); ++i) event.xclient.data.l[i] = data[i];
    XSendEvent(connection.display(), connection.root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

}  // namespace ppc::display::x11
