// The program's top-level window: made with the properties a desktop reads, on a true-colour visual.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "display.h"
#include "x11_connection.h"
#include "x11_desktop.h"
#include "x11_pixels.h"

namespace ppc::display::x11 {

// What the window around the screen shows where the screen is not: a neutral dark grey.
constexpr std::uint32_t kMarginColour = 0x303030;

// The visual the window and the screen's pixmap use: the default one when it is true colour,
// otherwise a 24-bit true-colour one with a colour map of its own.
struct WindowVisual {
    Visual* visual = nullptr;
    int depth = 0;
    Colormap colormap = None;  // ours to free, when not the default visual
    PixelFormat format;
};

// False, with why in *error, when the server has no true-colour visual.
bool chooseVisual(const Connection& connection, WindowVisual* chosen, std::string* error);

// The window titled "Vornik", at `frame` (the window manager may place it elsewhere), resizable
// down to the screen's size at 1; mapped by its first frame, so that it never shows before it has
// a picture. What the server refuses comes out at the next Connection::sync().
Window createWindow(const Connection& connection, const WindowVisual& visual, const Rectangle& frame);

// The icons the desktop shows for the window, every size that fits one request.
void setIcons(const Connection& connection, Window window, std::vector<WindowIcon> icons);

// The events the window selects.
constexpr long kWindowEvents = ExposureMask | StructureNotifyMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                               Button1MotionMask;

}  // namespace ppc::display::x11
