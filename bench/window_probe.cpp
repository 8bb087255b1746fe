// vornik_window_probe: what the benchmarks ask of the X server: a program's start-up to its drawn window.
//
//   hold                      stays connected until killed, so that the server stays warm between runs
//   start [--settle MS] [--timeout MS] [--expect X,Y,RRGGBB]... [--any-window] PROGRAM [ARGUMENT...]
//                             starts PROGRAM (its output to /dev/null) and prints
//                               pid=P window=W width=W height=H mapped_ms=M drawn_ms=D
//                             where M is when its window (the largest viewable top-level window whose
//                             _NET_WM_PID is P) was first seen and D when the window first showed the
//                             picture it then kept for MS milliseconds (default 1000), looking at 32
//                             evenly spaced rows every half millisecond; every --expect
//                             pixel (window coordinates) must be in that picture. PROGRAM is left running.
//                             --any-window takes any viewable top-level window, for a program started
//                             through a wrapper (perf, strace) whose pid is not the window's.
//   settle WINDOW [--settle MS] [--timeout MS]
//                             waits until the window's picture has not changed for MS milliseconds
//                             (default 300), after a click of the benchmark's own
// Times are milliseconds on the steady clock from just before PROGRAM is started. Exit code 0 on
// success, 1 otherwise (with one line on standard error).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Between two looks at the window: short against a start-up, long enough to leave the server be.
constexpr int kPollMicroseconds = 500;

struct ExpectedPixel {
    int x = 0;
    int y = 0;
    std::uint32_t colour = 0;
};

struct Settings {
    int settleMs = -1;
    int timeoutMs = 20000;
    std::vector<ExpectedPixel> expected;
    bool anyWindow = false;  // for a program started through a wrapper (perf, strace): any pid
    std::vector<char*> program;
    Window window = 0;
};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A window may vanish or change while it is looked at; such an error only means "not yet".
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

std::optional<long> windowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// Without a window manager the programs' top-level windows are the root's own children.
std::optional<Window> windowOf(Display* display, std::optional<pid_t> pid) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    long largest = 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (pid && windowPid(display, children[i]) != *pid) continue;
        const long area = static_cast<long>(attributes.width) * attributes.height;
        if (area > largest) {
            largest = area;
            found = children[i];
        }
    }
    if (children) XFree(children);
    return found;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
};

int lowestBit(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    const int shift = lowestBit(mask);
    const unsigned long maximum = mask >> shift;
    return maximum ? static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / maximum) : 0;
}

std::uint64_t hashBytes(std::uint64_t hash, const XImage& image) {
    // FNV-1a over the rows' bytes: equal pictures, equal hashes.
    const int rowBytes = image.width * image.bits_per_pixel / 8;
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(image.data) +
                          static_cast<std::ptrdiff_t>(y) * image.bytes_per_line;
        for (int i = 0; i < rowBytes; ++i) hash = (hash ^ row[i]) * 1099511628211ull;
    }
    return hash;
}

constexpr std::uint64_t kHashStart = 1469598103934665603ull;

// The whole picture, with its pixels.
std::optional<Picture> look(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return std::nullopt;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    Picture picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.pixels.push_back(channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
                                     channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return picture;
}

// A hash of evenly spaced rows of the window. A whole picture of a large window keeps the server
// busy for milliseconds, which would delay the very drawing being timed; a few rows do not, and any
// frame a program draws at start-up crosses them.
constexpr int kSampledRows = 32;

std::optional<std::uint64_t> lookAtRows(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return std::nullopt;
    std::uint64_t hash = kHashStart;
    for (int i = 0; i < kSampledRows; ++i) {
        const int y = attributes.height * i / kSampledRows;
        XImage* image = XGetImage(display, window, 0, y, static_cast<unsigned>(attributes.width), 1, AllPlanes,
                                  ZPixmap);
        if (!image) return std::nullopt;
        hash = hashBytes(hash, *image);
        XDestroyImage(image);
    }
    return hash;
}

// Looks until the picture has not changed for `settleMs`; answers the time its last change was
// first seen, or nothing at the timeout, and the whole picture then in `settled`.
std::optional<double> settle(Display* display, Window window, Clock::time_point start, int settleMs, int timeoutMs,
                             Picture* settled) {
    std::optional<std::uint64_t> last;
    double changedAt = millisecondsSince(start);
    while (millisecondsSince(start) < timeoutMs) {
        const double now = millisecondsSince(start);
        if (const std::optional<std::uint64_t> rows = lookAtRows(display, window)) {
            if (!last || *rows != *last) {
                last = rows;
                changedAt = now;
            } else if (now - changedAt >= settleMs) {
                // The whole picture once settled, for the pixels asked about.
                if (std::optional<Picture> whole = look(display, window)) {
                    if (lookAtRows(display, window) == last) {
                        *settled = std::move(*whole);
                        return changedAt;
                    }
                }
            }
        }
        usleep(kPollMicroseconds);
    }
    return std::nullopt;
}

bool parseExpected(const char* text, ExpectedPixel* pixel) {
    unsigned colour = 0;
    char end = 0;
    if (std::sscanf(text, "%d,%d,%6x%c", &pixel->x, &pixel->y, &colour, &end) != 3) return false;
    pixel->colour = colour;
    return true;
}

bool fail(const std::string& why) {
    std::fprintf(stderr, "vornik_window_probe: %s\n", why.c_str());
    return false;
}

bool expectedShown(const Picture& picture, const std::vector<ExpectedPixel>& expected) {
    for (const ExpectedPixel& pixel : expected) {
        if (pixel.x < 0 || pixel.y < 0 || pixel.x >= picture.width || pixel.y >= picture.height) {
            return fail("pixel " + std::to_string(pixel.x) + "," + std::to_string(pixel.y) + " is outside the window");
        }
        const std::uint32_t seen = picture.pixels[static_cast<std::size_t>(pixel.y * picture.width + pixel.x)];
        if (seen != pixel.colour) {
            char line[128];
            std::snprintf(line, sizeof line, "the settled picture shows %06X at %d,%d, not %06X", seen, pixel.x,
                          pixel.y, pixel.colour);
            return fail(line);
        }
    }
    return true;
}

pid_t startProgram(char* const* program) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    execvp(program[0], program);
    _exit(127);
}

bool runStart(Display* display, const Settings& settings) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = startProgram(settings.program.data());
    if (pid < 0) return fail("cannot fork");
    std::optional<Window> window;
    double mappedMs = 0;
    while (!window) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return fail(std::string(settings.program[0]) + " ended");
        if (millisecondsSince(start) > settings.timeoutMs) return fail("no window came");
        window = windowOf(display, settings.anyWindow ? std::nullopt : std::optional<pid_t>(pid));
        mappedMs = millisecondsSince(start);
        if (!window) usleep(kPollMicroseconds);
    }
    Picture settled;
    const int settleMs = settings.settleMs < 0 ? 1000 : settings.settleMs;
    const std::optional<double> drawnMs = settle(display, *window, start, settleMs, settings.timeoutMs, &settled);
    if (!drawnMs) return fail("the window did not settle");
    if (!expectedShown(settled, settings.expected)) return false;
    // Through a wrapper, the window's own pid is the one to measure and to end.
    const long windowOwner = windowPid(display, *window).value_or(pid);
    std::printf("pid=%ld window=0x%lx width=%d height=%d mapped_ms=%.1f drawn_ms=%.1f\n", windowOwner,
                static_cast<unsigned long>(*window), settled.width, settled.height, mappedMs, *drawnMs);
    return true;
}

bool runSettle(Display* display, const Settings& settings) {
    Picture settled;
    const int settleMs = settings.settleMs < 0 ? 300 : settings.settleMs;
    if (!settle(display, settings.window, Clock::now(), settleMs, settings.timeoutMs, &settled)) {
        return fail("the window did not settle");
    }
    return expectedShown(settled, settings.expected);
}

int usage() {
    std::fprintf(
        stderr,
        "usage: vornik_window_probe hold\n"
        "       vornik_window_probe start [--settle MS] [--timeout MS] [--expect X,Y,RRGGBB]... [--any-window]\n"
        "                                 PROGRAM [ARG...]\n"
        "       vornik_window_probe settle WINDOW [--settle MS] [--timeout MS] [--expect X,Y,RRGGBB]...\n");
    return 1;
}

// Reads the options after the command; the rest is the program (start) or the window (settle).
bool parseSettings(int argc, char** argv, bool wantsWindow, Settings* settings) {
    int i = 2;
    if (wantsWindow) {
        if (i >= argc) return false;
        settings->window = static_cast<Window>(std::strtoul(argv[i++], nullptr, 0));
        if (!settings->window) return false;
    }
    for (; i < argc && argv[i][0] == '-'; ++i) {
        const std::string option = argv[i];
        if (option == "--any-window") {
            settings->anyWindow = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (option == "--settle") {
            settings->settleMs = std::atoi(value);
        } else if (option == "--timeout") {
            settings->timeoutMs = std::atoi(value);
        } else if (option == "--expect") {
            ExpectedPixel pixel;
            if (!parseExpected(value, &pixel)) return false;
            settings->expected.push_back(pixel);
        } else {
            return false;
        }
    }
    if (wantsWindow) return i == argc;
    for (; i < argc; ++i) settings->program.push_back(argv[i]);
    settings->program.push_back(nullptr);
    return settings->program.size() > 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    Settings settings;
    if (command == "start" || command == "settle") {
        if (!parseSettings(argc, argv, command == "settle", &settings)) return usage();
    } else if (command != "hold" || argc != 2) {
        return usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        fail("cannot open the display");
        return 1;
    }
    XSetErrorHandler(ignoreError);
    bool done = false;
    if (command == "hold") {
        // Until the benchmark ends it.
        for (;;) pause();
    } else if (command == "start") {
        done = runStart(display, settings);
    } else {
        done = runSettle(display, settings);
    }
    XCloseDisplay(display);
    return done ? 0 : 1;
}
