// vornik_x11_helper: what the window tests ask of the X server that xdotool cannot do.
//   find-window TITLE              prints the id of the mapped window titled TITLE
//   close TITLE                    asks it to close, with WM_DELETE_WINDOW as a window manager would
//   screenshot TITLE FILE.png      writes its pixels
//   geometry TITLE                 prints "X Y WIDTH HEIGHT", its place on the root window
//   properties TITLE               prints what a desktop reads of it, a line each: "class NAME CLASS",
//                                  "name UTF-8", "pid N", "machine HOST", "min-size W H", and
//                                  "icon WxH AARRGGBB..." for each image of its _NET_WM_ICON
//   cover X Y WIDTH HEIGHT         maps a window titled "Cover" there, prints its id, and keeps it
//                                  until killed
//   stacking WINDOW...             prints the windows named, bottom to top as the root stacks them
//   focus                          prints the id of the window that has the keyboard
//   work-area CURRENT X Y W H...   sets the root's _NET_WORKAREA to the rectangles given, one a
//                                  desktop, and _NET_CURRENT_DESKTOP to CURRENT (none when negative)
//   window-manager                 a window manager of the least kind, until killed: it names
//                                  itself on the root as the desktop conventions say, maps and
//                                  configures windows as they ask, pings each window it maps, and
//                                  prints "ready", then "message TYPE WINDOW D0 D1 D2 D3" for each
//                                  client message sent to the root (atoms by name, the root as "root")
// Those naming a TITLE wait up to 20 s for the window; the exit code is 0 on success, 1 otherwise.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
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

bool printGeometry(Display* display, Window window) {
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0, y = 0;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
        return false;
    }
    std::printf("%d %d %d %d\n", x, y, attributes.width, attributes.height);
    return true;
}

// A property's items: bytes for format 8, longs (Xlib's form) for format 32.
std::vector<unsigned char> property(Display* display, Window window, const char* name, int* format,
                                    unsigned long* count) {
    Atom type = None;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned char> bytes;
    *count = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False, AnyPropertyType,
                           &type, format, count, &after, &data) != Success ||
        !data) {
        return bytes;
    }
    const std::size_t itemSize = *format == 32 ? sizeof(long) : *format == 16 ? sizeof(short) : 1;
    bytes.assign(data, data + *count * itemSize);
    XFree(data);
    return bytes;
}

bool printProperties(Display* display, Window window) {
    XClassHint classes{};
    if (XGetClassHint(display, window, &classes)) {
        std::printf("class %s %s\n", classes.res_name, classes.res_class);
        XFree(classes.res_name);
        XFree(classes.res_class);
    }
    int format = 0;
    unsigned long count = 0;
    const std::vector<unsigned char> name = property(display, window, "_NET_WM_NAME", &format, &count);
    if (format == 8)
        std::printf("name %.*s\n", static_cast<int>(name.size()), reinterpret_cast<const char*>(name.data()));
    const std::vector<unsigned char> pid = property(display, window, "_NET_WM_PID", &format, &count);
    if (format == 32 && count == 1) std::printf("pid %ld\n", *reinterpret_cast<const long*>(pid.data()));
    const std::vector<unsigned char> machine = property(display, window, "WM_CLIENT_MACHINE", &format, &count);
    if (format == 8) {
        std::printf("machine %.*s\n", static_cast<int>(machine.size()), reinterpret_cast<const char*>(machine.data()));
    }
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & PMinSize)) {
        std::printf("min-size %d %d\n", hints.min_width, hints.min_height);
    }
    const std::vector<unsigned char> icon = property(display, window, "_NET_WM_ICON", &format, &count);
    const auto* words = reinterpret_cast<const long*>(icon.data());
    for (unsigned long at = 0; format == 32 && at + 2 <= count;) {
        const unsigned long width = static_cast<unsigned long>(words[at]),
                            height = static_cast<unsigned long>(words[at + 1]);
        at += 2;
        if (width * height > count - at) return false;
        std::printf("icon %lux%lu", width, height);
        for (unsigned long i = 0; i < width * height; ++i, ++at)
            std::printf(" %08lX", static_cast<unsigned long>(words[at]) & 0xFFFFFFFFul);
        std::printf("\n");
    }
    return true;
}

int cover(Display* display, char** rectangle) {
    const int x = std::atoi(rectangle[0]), y = std::atoi(rectangle[1]);
    const unsigned width = static_cast<unsigned>(std::atoi(rectangle[2])),
                   height = static_cast<unsigned>(std::atoi(rectangle[3]));
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, width, height, 0, 0, 0x808080);
    XStoreName(display, window, "Cover");
    XMapRaised(display, window);
    XSync(display, False);
    std::printf("%lu\n", static_cast<unsigned long>(window));
    std::fflush(stdout);
    for (;;) pause();
}

bool printStacking(Display* display, char** named, int count) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int childCount = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &childCount)) return false;
    for (unsigned int i = 0; i < childCount; ++i) {
        for (int j = 0; j < count; ++j) {
            if (std::strtoul(named[j], nullptr, 10) == children[i])
                std::printf("%lu\n", static_cast<unsigned long>(children[i]));
        }
    }
    if (children) XFree(children);
    return true;
}

std::string atomName(Display* display, long atom) {
    if (atom == 0) return "0";
    char* name = XGetAtomName(display, static_cast<Atom>(atom));
    std::string text = name ? name : "?";
    if (name) XFree(name);
    return text;
}

// Only what the window tests ask of a window manager; nothing is drawn and nothing decorated.
int manageWindows(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Window check = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
    const Atom checkAtom = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XChangeProperty(display, root, checkAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check), 1);
    XChangeProperty(display, check, checkAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check), 1);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            XMapWindow(display, event.xmaprequest.window);
            XEvent question{};
            question.xclient.type = ClientMessage;
            question.xclient.window = event.xmaprequest.window;
            question.xclient.message_type = protocols;
            question.xclient.format = 32;
            question.xclient.data.l[0] = static_cast<long>(ping);
            question.xclient.data.l[1] = 1234;
            question.xclient.data.l[2] = static_cast<long>(event.xmaprequest.window);
            XSendEvent(display, event.xmaprequest.window, False, NoEventMask, &question);
        } else if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& asked = event.xconfigurerequest;
            XWindowChanges changes{};
            changes.x = asked.x;
            changes.y = asked.y;
            changes.width = asked.width;
            changes.height = asked.height;
            changes.border_width = asked.border_width;
            changes.sibling = asked.above;
            changes.stack_mode = asked.detail;
            XConfigureWindow(display, asked.window, static_cast<unsigned>(asked.value_mask), &changes);
        } else if (event.type == ClientMessage && event.xclient.format == 32) {
            const XClientMessageEvent& message = event.xclient;
            const std::string type = atomName(display, static_cast<long>(message.message_type));
            // Atoms where the conventions put them: the state's properties, the protocol's name.
            const bool stateMessage = type == "_NET_WM_STATE";
            const bool protocolMessage = message.message_type == protocols;
            const auto item = [&](int index, bool isAtom) {
                return isAtom ? atomName(display, message.data.l[index]) : std::to_string(message.data.l[index]);
            };
            const std::string window = message.window == root ? "root" : std::to_string(message.window);
            std::printf("message %s %s %s %s %s %s\n", type.c_str(), window.c_str(), item(0, protocolMessage).c_str(),
                        item(1, stateMessage).c_str(), item(2, stateMessage).c_str(), item(3, false).c_str());
            std::fflush(stdout);
        }
    }
}

// What a window manager would announce of its desktops; nothing waits for it to be read.
bool setWorkArea(Display* display, char** numbers, int count) {
    const Window root = DefaultRootWindow(display);
    std::vector<long> areas;
    for (int i = 1; i < count; ++i) areas.push_back(std::atol(numbers[i]));
    const long current = std::atol(numbers[0]);
    if (current >= 0) {
        XChangeProperty(display, root, XInternAtom(display, "_NET_CURRENT_DESKTOP", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&current), 1);
    }
    XChangeProperty(display, root, XInternAtom(display, "_NET_WORKAREA", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(areas.data()), static_cast<int>(areas.size()));
    XSync(display, False);
    return true;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: vornik_x11_helper find-window TITLE | close TITLE | screenshot TITLE FILE.png | "
        "geometry TITLE | properties TITLE | cover X Y WIDTH HEIGHT | stacking WINDOW... | focus | window-manager | "
        "work-area CURRENT X Y W H...\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    const bool titled = command == "find-window" || command == "close" || command == "screenshot" ||
                        command == "geometry" || command == "properties";
    if (titled && argc != (command == "screenshot" ? 4 : 3)) return usage();
    if (!titled && !(command == "cover" && argc == 6) && !(command == "stacking" && argc >= 3) &&
        !((command == "focus" || command == "window-manager") && argc == 2) &&
        !(command == "work-area" && argc >= 7 && (argc - 3) % 4 == 0)) {
        return usage();
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "vornik_x11_helper: cannot open the display\n");
        return 1;
    }
    if (!titled) {
        int result = 0;
        if (command == "cover") {
            result = cover(display, argv + 2);
        } else if (command == "stacking") {
            result = printStacking(display, argv + 2, argc - 2) ? 0 : 1;
        } else if (command == "window-manager") {
            result = manageWindows(display);
        } else if (command == "work-area") {
            result = setWorkArea(display, argv + 2, argc - 2) ? 0 : 1;
        } else {
            Window focused = 0;
            int revert = 0;
            XGetInputFocus(display, &focused, &revert);
            std::printf("%lu\n", static_cast<unsigned long>(focused));
        }
        XCloseDisplay(display);
        return result;
    }
    bool done = false;
    if (const auto window = waitForWindow(display, argv[2])) {
        if (command == "find-window") {
            std::printf("%lu\n", static_cast<unsigned long>(*window));
            done = true;
        } else if (command == "close") {
            done = sendDeleteWindow(display, *window);
        } else if (command == "geometry") {
            done = printGeometry(display, *window);
        } else if (command == "properties") {
            done = printProperties(display, *window);
        } else {
            done = writeScreenshot(display, *window, argv[3]);
        }
    }
    XCloseDisplay(display);
    return done ? 0 : 1;
}
