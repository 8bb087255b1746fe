// _NET_WM_STATE_FULLSCREEN toggled through the window manager, or the window set on its monitor.
#include "x11_full_screen.h"

namespace ppc::display::x11 {

namespace {

// Switches a window in and out of full screen by one of two routes. With a window manager
// answering, a toggle request is sent and no state is kept here; otherwise the window's frame is
// saved in before_ and the window is spread over its monitor. ourOwn_ marks the second route and
// is tested first, so the saved frame is restored even if a window manager has started meanwhile.
constexpr long kToggle = 2;  // _NET_WM_STATE's action

// Where the window stands on the root, false when the server cannot say.
bool frameOf(const Connection& connection, Window window, Rectangle* frame) {
    Window root = None, child = None;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(connection.display(), window, &root, &x, &y, &width, &height, &border, &depth)) return false;
    // XGetGeometry gives a position relative to the parent; translating the window's own (0, 0)
    // replaces it with root coordinates, which monitors use.
    if (!XTranslateCoordinates(connection.display(), window, root, 0, 0, &x, &y, &child)) return false;
    *frame = {x, y, static_cast<int>(width), static_cast<int>(height)};
    return true;
}

}  // namespace

void FullScreen::toggle(Connection& connection, Window window) {
    Display* display = connection.display();
    if (ourOwn_) {
        ourOwn_ = false;
        XMoveResizeWindow(display, window, before_.x, before_.y, static_cast<unsigned>(before_.width),
                          static_cast<unsigned>(before_.height));
        return;
    }
    if (windowManagerAnswers(connection)) {
        const Atoms& atoms = connection.atoms();
        askWindowManager(connection, window, atoms.netWmState,
                         {kToggle, static_cast<long>(atoms.netWmStateFullscreen), 0, kFromApplication});
        return;
    }
    if (!frameOf(connection, window, &before_)) return;
    // The window's centre decides: 640 wide at x 1800, its centre is 2120, on a monitor that
    // starts at 1920.
    const Rectangle monitor = monitorAt(monitors(connection), before_.x + before_.width / 2,
                                        before_.y + before_.height / 2);
    ourOwn_ = true;
    XMoveResizeWindow(display, window, monitor.x, monitor.y, static_cast<unsigned>(monitor.width),
                      static_cast<unsigned>(monitor.height));
    XRaiseWindow(display, window);
}

}  // namespace ppc::display::x11
