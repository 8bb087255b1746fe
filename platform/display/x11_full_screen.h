// F11's full screen: asked of the window manager, or done by the window itself when none answers.
#pragma once

#include <X11/Xlib.h>

#include "x11_connection.h"
#include "x11_desktop.h"

namespace ppc::display::x11 {

class FullScreen {
public:
    // In full screen when not, back when it is. The window's new size comes as a ConfigureNotify.
    void toggle(Connection& connection, Window window);

private:
    bool ourOwn_ = false;  // full screen made by the window itself, with where it stood before
    Rectangle before_;
};

}  // namespace ppc::display::x11
