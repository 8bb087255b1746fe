// What the desktop says of itself: its monitors, their work areas, its window manager, the pointer.
#pragma once

#include <array>
#include <vector>

#include "x11_connection.h"

namespace ppc::display::x11 {

struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int pointX, int pointY) const {
        return pointX >= x && pointY >= y && pointX < x + width && pointY < y + height;
    }
};

// The active monitors (RandR 1.5), or the whole screen as one when the server cannot say.
std::vector<Rectangle> monitors(const Connection& connection);

// The monitor holding the point, or the first (RandR gives the primary first when there is one).
Rectangle monitorAt(const std::vector<Rectangle>& monitors, int x, int y);

// The part of `monitor` the desktop leaves to windows: its intersection with the current desktop's
// _NET_WORKAREA, or the whole monitor without one.
Rectangle workAreaOf(const Connection& connection, const Rectangle& monitor);

// Where the pointer is on the root window, (0, 0) when the server cannot say.
void pointerPosition(const Connection& connection, int* x, int* y);

// True when a window manager that follows the desktop conventions runs: its check window, named on
// the root's _NET_SUPPORTING_WM_CHECK, names itself the same way. Under a bare server (Xvfb)
// nobody answers the window's requests to the desktop, and the window does the work itself.
bool windowManagerAnswers(Connection& connection);

// What requests to the window manager give as their source: an application, not a pager.
constexpr long kFromApplication = 1;

// A request to the window manager about `window` (_NET_WM_STATE, _NET_ACTIVE_WINDOW, ...): a client
// message of `type` with these data, sent to the root as the desktop conventions say.
void askWindowManager(const Connection& connection, Window window, Atom type, const std::array<long, 4>& data);

}  // namespace ppc::display::x11
