// The window's visual, attributes and properties: names, class, process, icon, size hints, protocols.
#include "x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace ppc::display::x11 {

namespace {

constexpr const char* kTitle = "Vornik";

void setUtf8(const Connection& connection, Window window, Atom property, const char* text) {
    XChangeProperty(connection.display(), window, property, connection.atoms().utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
}

}  // namespace

// _NET_WM_ICON: width, height, then the ARGB pixels, for each image, each number in a long as Xlib
// takes 32-bit items. Images too big for one request are left out, the largest first.
void setIcons(const Connection& connection, Window window, std::vector<WindowIcon> icons) {
    Display* display = connection.display();
    const long mostWords = XExtendedMaxRequestSize(display) > 0 ? XExtendedMaxRequestSize(display)
                                                                : XMaxRequestSize(display);
    constexpr long kRequestHeaderWords = 6;
    const auto wordsOf = [](const std::vector<WindowIcon>& images) {
        long words = 0;
        for (const WindowIcon& icon : images) words += 2 + static_cast<long>(icon.argb.size());
        return words;
    };
    std::erase_if(icons, [](const WindowIcon& icon) {
        return icon.width <= 0 || icon.height <= 0 ||
               icon.argb.size() != static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height);
    });
    std::sort(icons.begin(), icons.end(),
              [](const WindowIcon& a, const WindowIcon& b) { return a.argb.size() < b.argb.size(); });
    while (!icons.empty() && wordsOf(icons) + kRequestHeaderWords > mostWords) icons.pop_back();
    if (icons.empty()) return;
    std::vector<long> words;
    words.reserve(static_cast<std::size_t>(wordsOf(icons)));
    for (const WindowIcon& icon : icons) {
        words.push_back(icon.width);
        words.push_back(icon.height);
        words.insert(words.end(), icon.argb.begin(), icon.argb.end());
    }
    XChangeProperty(display, window, connection.atoms().netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(words.data()), static_cast<int>(words.size()));
}

namespace {

// WM_NAME, WM_ICON_NAME, WM_CLIENT_MACHINE, WM_CLASS, WM_HINTS and WM_NORMAL_HINTS in one call.
void setStandardProperties(Display* display, Window window) {
    XTextProperty name{};
    char* title = const_cast<char*>(kTitle);
    if (!XStringListToTextProperty(&title, 1, &name)) return;
    XSizeHints size{};
    size.flags = PMinSize;
    size.min_width = kScreenWidth;
    size.min_height = kScreenHeight;
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XClassHint classes{};
    classes.res_name = const_cast<char*>("vornik");
    classes.res_class = const_cast<char*>("Vornik");
    XSetWMProperties(display, window, &name, &name, nullptr, 0, &size, &hints, &classes);
    XFree(name.value);
}

}  // namespace

bool chooseVisual(const Connection& connection, WindowVisual* chosen, std::string* error) {
    Display* display = connection.display();
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    if (depth >= 15 && chosen->format.read(display, visual, depth)) {
        chosen->visual = visual;
        chosen->depth = depth;
        return true;
    }
    XVisualInfo found{};
    if (!XMatchVisualInfo(display, screen, 24, TrueColor, &found) ||
        !chosen->format.read(display, found.visual, found.depth)) {
        *error = "the X server has no true-colour visual";
        return false;
    }
    chosen->visual = found.visual;
    chosen->depth = found.depth;
    chosen->colormap = XCreateColormap(display, connection.root(), found.visual, AllocNone);
    return true;
}

Window createWindow(const Connection& connection, const WindowVisual& visual, const Rectangle& frame) {
    Display* display = connection.display();
    const Atoms& atoms = connection.atoms();
    XSetWindowAttributes attributes{};
    attributes.background_pixel = visual.format.valueOf(kMarginColour);
    attributes.border_pixel = 0;
    attributes.colormap = visual.colormap != None ? visual.colormap : DefaultColormap(display, DefaultScreen(display));
    attributes.event_mask = kWindowEvents;
    // Forget: a new size exposes the whole window, which the window paints again, margin and all.
    attributes.bit_gravity = ForgetGravity;
    const Window window = XCreateWindow(
        display, connection.root(), frame.x, frame.y, static_cast<unsigned>(frame.width),
        static_cast<unsigned>(frame.height), 0, visual.depth, InputOutput, visual.visual,
        CWBackPixel | CWBorderPixel | CWColormap | CWEventMask | CWBitGravity, &attributes);

    setStandardProperties(display, window);
    setUtf8(connection, window, atoms.netWmName, kTitle);
    setUtf8(connection, window, atoms.netWmIconName, kTitle);
    const long pid = getpid();
    XChangeProperty(display, window, atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    const long type = static_cast<long>(atoms.netWmWindowTypeNormal);
    XChangeProperty(display, window, atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    Atom protocols[] = {atoms.wmDeleteWindow, atoms.netWmPing};
    XSetWMProtocols(display, window, protocols, 2);
    return window;
}

}  // namespace ppc::display::x11
