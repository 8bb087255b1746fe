// vornik_x11_helper: what the window tests ask of the X server that xdotool cannot do.
//   find-window TITLE              prints the id of the mapped window titled TITLE
//   close TITLE                    asks it to close, with WM_DELETE_WINDOW as a window manager would
//   screenshot TITLE FILE.png      writes its pixels
// Each waits up to 20 s for the window; the exit code is 0 on success, 1 otherwise.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "display/png_writer.h"

namespace {

constexpr int kWaitMilliseconds = 20000;
constexpr int kPollMilliseconds = 50;

std::string titleOf(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (type == utf8 && format == 8) title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        if (!title.empty()) return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

bool isViewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

std::optional<Window> findIn(Display* display, Window parent, const std::string& title) {
    Window root = 0, parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (titleOf(display, children[i]) == title && isViewable(display, children[i])) found = children[i];
        else found = findIn(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

std::optional<Window> waitForWindow(Display* display, const std::string& title) {
    for (int waited = 0; waited < kWaitMilliseconds; waited += kPollMilliseconds) {
        if (const auto window = findIn(display, DefaultRootWindow(display), title)) return window;
        usleep(kPollMilliseconds * 1000);
    }
    std::fprintf(stderr, "vornik_x11_helper: no window titled \"%s\" is mapped\n", title.c_str());
    return std::nullopt;
}

bool sendDeleteWindow(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XSync(display, False);
    return sent;
}

// The position of the lowest set bit of a colour mask, and the mask's largest value there.
void maskShape(unsigned long mask, int* shift, unsigned long* maximum) {
    *shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++*shift;
    }
    *maximum = mask ? mask : 1;
}

unsigned char channel(unsigned long pixel, unsigned long mask) {
    int shift = 0;
    unsigned long maximum = 0;
    maskShape(mask, &shift, &maximum);
    return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / maximum);
}

bool writeScreenshot(Display* display, Window window, const char* file) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "vornik_x11_helper: XGetImage failed\n");
        return false;
    }
    ppc::Surface pixels(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.at(x, y) = static_cast<std::uint32_t>(channel(pixel, image->red_mask) << 16 |
                                                         channel(pixel, image->green_mask) << 8 |
                                                         channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    std::string error;
    if (ppc::display::writePng(pixels, file, &error)) return true;
    std::fprintf(stderr, "vornik_x11_helper: %s\n", error.c_str());
    return false;
}

int usage() {
    std::fprintf(stderr,
                 "usage: vornik_x11_helper find-window TITLE | close TITLE | screenshot TITLE FILE.png\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    if (command != "find-window" && command != "close" && command != "screenshot") return usage();
    if ((command == "screenshot") != (argc == 4) || argc > 4) return usage();

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "vornik_x11_helper: cannot open the display\n");
        return 1;
    }
    bool done = false;
    if (const auto window = waitForWindow(display, argv[2])) {
        if (command == "find-window") {
            std::printf("%lu\n", static_cast<unsigned long>(*window));
            done = true;
        } else if (command == "close") {
            done = sendDeleteWindow(display, *window);
        } else {
            done = writeScreenshot(display, *window, argv[3]);
        }
    }
    XCloseDisplay(display);
    return done ? 0 : 1;
}
