// The fallback window on SDL2, loaded when used: the screen scaled by a whole factor, the mouse as stylus.
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../core/side_thread.h"
#include "../core/standard_error.h"
#include "../core/utf.h"
#include "backend.h"
#include "close_signals.h"
#include "input_queue.h"
#include "sdl_library.h"
#include "x11_connection.h"

namespace ppc::display {

namespace {

// Set once the library is loaded, before any of the functions below runs.
const sdl::Library* g_sdl = nullptr;

// SDL's drivers that show a window a person can see. Left to itself SDL falls back on its
// offscreen driver, which would run the game where nobody sees it; a Wayland compositor always
// announces itself, and asking for it otherwise only adds libwayland's own complaint to the line.
// A driver named in SDL_VIDEODRIVER is still taken as asked.
std::string visibleDrivers() {
    std::string list;
    const char* wayland = g_sdl->getenv("WAYLAND_DISPLAY");
    for (int i = 0; i < g_sdl->GetNumVideoDrivers(); ++i) {
        const std::string name = g_sdl->GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "wayland" && !(wayland && *wayland)) continue;
        list += (list.empty() ? "" : ",") + name;
    }
    return list;
}

// Xlib's input method, which SDL opens for typed text, reads the locale's whole compose table
// (thousands of lines, most of SDL's start-up) for dead keys and compose sequences, which the
// device's fields, numbers, never need; its soft keyboard has its own accented letters. A compose
// table the person chose (XCOMPOSEFILE, ~/.XCompose) is still read.
void leaveOutTheLocalesComposeTable() {
    if (g_sdl->getenv("XCOMPOSEFILE")) return;
    const char* home = g_sdl->getenv("HOME");
    if (home && *home && access((std::string(home) + "/.XCompose").c_str(), F_OK) == 0) return;
    g_sdl->setenv("XCOMPOSEFILE", "/dev/null", 0);
}

// The largest whole factor at which the screen fits the desktop's usable area, at least 1.
int fittingScale() {
    SDL_Rect usable;
    if (g_sdl->GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / kScreenWidth, usable.h / kScreenHeight));
}

// The device's virtual key for a host key, or 0 for a key the device does not get.
unsigned virtualKeyOf(SDL_Keycode host) {
    switch (host) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_TAB: return VK_TAB;
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_UP: return VK_UP;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_HOME: return VK_HOME;
        case SDLK_END: return VK_END;
        default: return 0;
    }
}

// A process that ends with exit() while the window is open (a library calling it on a failure)
// leaves it to the end of the process: SDL's teardown on a dead connection would wait for ever.
bool g_exiting = false;

void noteExit() {
    g_exiting = true;
}

// Set by Xlib, on the thread that waits for events, when SDL's connection to the X server breaks.
bool g_xServerLost = false;
// SDL was left without its teardown, its X connection cut.
bool g_abandoned = false;
// Our event that wakes SDL_WaitEvent.
Uint32 g_wakeType = 0;

// SDL's wait would go on polling the dead connection for ever: an event of ours ends it.
void noteXServerLoss(Display*, void*) {
    g_xServerLost = true;
    SDL_Event wake{};
    wake.type = g_wakeType;
    g_sdl->PushEvent(&wake);
}

class SdlBackend final : public Backend {
public:
    ~SdlBackend() override {
        if (g_exiting) return;  // the process is ending: everything goes with it
        waitForSurfacePages();
        close_signals::stopWatcher();
        if (!xDisplay_) {
            if (window_) g_sdl->DestroyWindow(window_);
            g_sdl->Quit();
            return;
        }
        // On X11, SDL's teardown waits on the server, which one that is stopped or unreachable never
        // answers, and on a lost connection it waits for ever, using the whole CPU. The connection
        // is cut instead (the server drops the window with it) and SDL left as it is: it cannot
        // open another window in this process.
        x11::closeCutConnection(xDisplay_, [] {});
        x11::unwatchForeignConnection();
        g_abandoned = true;
    }

    bool start(const Options& options, std::string* error) {
        // Registered after the display's own state, so run before that state is destroyed.
        static const bool exitNoted = std::atexit(noteExit) == 0;
        (void)exitNoted;
        // The display owns the signals; the framebuffer path keeps OpenGL out of the process.
        g_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        g_sdl->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        g_sdl->SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        g_sdl->SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        g_sdl->SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        g_sdl->SetHint(SDL_HINT_VIDEODRIVER, visibleDrivers().c_str());  // SDL_VIDEODRIVER wins over it
        leaveOutTheLocalesComposeTable();
        if (g_sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(error);
        scale_ = options.scale > 0 ? options.scale : fittingScale();
        window_ = g_sdl->CreateWindow("Vornik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale_,
                                      kScreenHeight * scale_, SDL_WINDOW_SHOWN);
        if (!window_ || !g_sdl->GetWindowSurface(window_)) return fail(error);
        provideSurfacePages();
        const Uint32 wakeType = g_sdl->RegisterEvents(1);
        if (wakeType == static_cast<Uint32>(-1)) return fail(error);
        g_wakeType = wakeType;
        watchTheXServer();
        // SDL_WaitEvent cannot see a signal: the watcher wakes it with an event of our own. (On X11
        // the wait is ours, and sees it.)
        const bool watching = xDisplay_ || close_signals::startWatcher(
                                               [wakeType] {
                                                   SDL_Event wake{};
                                                   wake.type = wakeType;
                                                   g_sdl->PushEvent(&wake);
                                               },
                                               error);
        if (!watching) return false;
        g_sdl->StartTextInput();
        return true;
    }

    void show(const Surface& presented, const ScreenArea& changed) override {
        if (!closing_) draw(presented, changed);
    }

    InputEvent nextInput(const Surface& presented) override {
        for (;;) {
            if (InputEvent input; queued_.take(&input)) return taken(input);
            // The X server is gone: a close for every wait, and SDL is asked nothing more.
            if (g_xServerLost) return taken(reportTheLoss());
            runIdleWork();
            SDL_Event event;
            if (xDisplay_) {
                // A 0 may only end SDL's round over the events it had, without asking Xlib again
                // (which a drawing since may have filled): the second call asks.
                if (g_sdl->PollEvent(&event) || g_sdl->PollEvent(&event)) translate(event, presented);
                else if (!g_xServerLost) waitForTheXServer();
                continue;
            }
            if (!g_sdl->WaitEvent(&event)) return taken(closeEvent());  // no more events will come
            translate(event, presented);
        }
    }

private:
    // On X11, Xlib would end the process at the loss of the connection, before the game is saved:
    // the loss becomes a close request instead, as in the X11 window.
    void watchTheXServer() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!g_sdl->GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
            return;
        xDisplay_ = info.info.x11.display;
        xDisplayName_ = DisplayString(xDisplay_);
        g_xServerLost = false;
        x11::watchForeignConnection(xDisplay_, noteXServerLoss, nullptr);
    }

    // SDL's wait, on X11, wakes on another thread's event only through the server, which one that
    // is stopped never passes on: the wait is made here, on the connection and the close signals.
    // SDL has read every event there was.
    void waitForTheXServer() { close_signals::waitFor(ConnectionNumber(xDisplay_), -1); }

    // From a close request on, the window is not drawn again: the program is closing, and drawing
    // waits on the X server, which may be the one that stopped answering.
    InputEvent taken(const InputEvent& input) {
        if (input.type == InputEvent::Type::Close) closing_ = true;
        return input;
    }

    // Said once; the close that follows saves the game as the close button would.
    InputEvent reportTheLoss() {
        if (!lossReported_) {
            lossReported_ = true;
            sayOnStandardError("vornik: the connection to the X server " + xDisplayName_ +
                               " was lost; the game closes");
        }
        return closeEvent();
    }

    bool fail(std::string* error) {
        if (error) *error = std::string("SDL2 cannot open one: ") + g_sdl->GetError();
        return false;
    }

    void translate(const SDL_Event& event, const Surface& presented) {
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                stylusDown_ = true;
                queueStylus(InputEvent::Type::StylusDown, event.button.x, event.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (stylusDown_ && (event.motion.state & SDL_BUTTON_LMASK)) {
                    queueStylus(InputEvent::Type::StylusMove, event.motion.x, event.motion.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT || !stylusDown_) break;
                stylusDown_ = false;
                queueStylus(InputEvent::Type::StylusUp, event.button.x, event.button.y);
                break;
            case SDL_KEYDOWN: queueKey(event.key.keysym); break;
            case SDL_TEXTINPUT:
                for (const char16_t unit : fromUtf8(event.text.text)) {
                    InputEvent input;
                    input.type = InputEvent::Type::Char;
                    input.character = unit;
                    // A digit or a letter is a key, as on the device, whose character the window layer
                    // makes; told by its text, it is one whatever the layout needs to type it (Shift
                    // on AZERTY), and a capital comes with Shift.
                    if (unit >= u'0' && unit <= u'9') {
                        input.type = InputEvent::Type::Key;
                        input.key = unit;
                    } else if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')) {
                        input.type = InputEvent::Type::Key;
                        input.shift = unit <= u'Z';
                        input.key = static_cast<unsigned>(input.shift ? unit : unit - u'a' + u'A');
                    }
                    queued_.push(input);
                }
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) queued_.push(closeEvent());
                if (!closing_ && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                  event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
                    draw(presented, ScreenArea{0, 0, kScreenWidth, kScreenHeight});
                }
                break;
            case SDL_QUIT: queued_.push(closeEvent()); break;
            default: break;  // our wake-up among them: the close requests are taken at the top of the loop
        }
    }

    void queueStylus(InputEvent::Type type, int windowX, int windowY) {
        InputEvent input;
        input.type = type;
        // The device's screen has no outside: a drag past the edge stays on the edge.
        input.x = std::clamp(windowX < 0 ? 0 : windowX / scale_, 0, kScreenWidth - 1);
        input.y = std::clamp(windowY < 0 ? 0 : windowY / scale_, 0, kScreenHeight - 1);
        queued_.push(input);
    }

    void queueKey(const SDL_Keysym& keysym) {
        unsigned virtualKey = virtualKeyOf(keysym.sym);
        // Ctrl+letter types nothing (SDL drops control characters), so it comes as the letter's key.
        if ((keysym.mod & KMOD_CTRL) && keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) {
            virtualKey = 'A' + static_cast<unsigned>(keysym.sym - SDLK_a);
        }
        if (virtualKey == 0) return;
        InputEvent input;
        input.type = InputEvent::Type::Key;
        input.key = virtualKey;
        input.shift = (keysym.mod & KMOD_SHIFT) != 0;
        input.ctrl = (keysym.mod & KMOD_CTRL) != 0;
        queued_.push(input);
    }

    // The window's surface is fresh memory, shared with the X server, whose pages the first frame
    // would fault in one at a time (milliseconds at the usual scales): a side thread has the kernel
    // provide them all while the program sets itself up.
    void provideSurfacePages() {
        const SDL_Surface* surface = g_sdl->GetWindowSurface(window_);
        const long page = sysconf(_SC_PAGESIZE);
        if (!surface || page <= 0) return;
        const auto start = reinterpret_cast<std::uintptr_t>(surface->pixels);
        const auto size = static_cast<std::uintptr_t>(surface->pitch) * static_cast<std::uintptr_t>(surface->h);
        const auto end = start + size;
        surfacePages_.start = start & ~static_cast<std::uintptr_t>(page - 1);
        surfacePages_.length = end - surfacePages_.start;
        providingPages_ = startSideThread(&pageProvider_, providePages, &surfacePages_);
    }

    static void* providePages(void* pages) {
        const auto* range = static_cast<const PageRange*>(pages);
        // An older kernel refuses: the pages then come one fault at a time.
        madvise(reinterpret_cast<void*>(range->start), range->length, MADV_POPULATE_WRITE);
        return nullptr;
    }

    void waitForSurfacePages() {
        if (providingPages_) pthread_join(pageProvider_, nullptr);
        providingPages_ = false;
    }

    // Nearest-neighbour scaling into the window's own surface: each screen row is widened once into
    // the surface, then copied down for the rows below it.
    void draw(const Surface& presented, const ScreenArea& area) {
        waitForSurfacePages();
        SDL_Surface* target = g_sdl->GetWindowSurface(window_);
        if (!target) return;
        const int right = std::min(area.right, target->w / scale_);
        const int bottom = std::min(area.bottom, target->h / scale_);
        if (right <= area.left || bottom <= area.top) return;
        if (SDL_MUSTLOCK(target) && g_sdl->LockSurface(target) != 0) return;
        const int bytesPerPixel = target->format->BytesPerPixel;
        const std::size_t rowBytes = static_cast<std::size_t>((right - area.left) * scale_ * bytesPerPixel);
        for (int y = area.top; y < bottom; ++y) {
            const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(y * scale_) * target->pitch +
                                          area.left * scale_ * bytesPerPixel;
            auto* first = static_cast<unsigned char*>(target->pixels) + offset;
            widenRow(presented, y, area.left, right, *target->format, first);
            for (int copy = 1; copy < scale_; ++copy) std::memcpy(first + copy * target->pitch, first, rowBytes);
        }
        if (SDL_MUSTLOCK(target)) g_sdl->UnlockSurface(target);
        const SDL_Rect scaled{area.left * scale_, area.top * scale_, (right - area.left) * scale_,
                              (bottom - area.top) * scale_};
        g_sdl->UpdateWindowSurfaceRects(window_, &scaled, 1);
    }

    // Screen row `y` from `left` to `right`, each pixel `scale_` times, in the surface's format.
    void widenRow(const Surface& presented, int y, int left, int right, const SDL_PixelFormat& format,
                  unsigned char* out) const {
        const std::uint32_t* source = presented.pixels.data() +
                                      static_cast<std::size_t>(y) * static_cast<std::size_t>(presented.width);
        // The usual surface holds our own 0xRRGGBB words, with or without an opaque alpha.
        if (format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0xFF00 && format.Bmask == 0xFF) {
            auto* words = reinterpret_cast<Uint32*>(out);
            for (int x = left; x < right; ++x) {
                const Uint32 value = source[x] | format.Amask;
                for (int copy = 0; copy < scale_; ++copy) *words++ = value;
            }
            return;
        }
        // Any other format: mapped by SDL, once for each run of one colour.
        const int bytesPerPixel = format.BytesPerPixel;
        // A mapped pixel's bytes as they lie in the surface: the low ones of the 32-bit value.
        const int offset = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 4 - bytesPerPixel : 0;
        bool mappedAny = false;
        std::uint32_t mappedFrom = 0;
        Uint32 mapped = 0;
        for (int x = left; x < right; ++x) {
            if (!mappedAny || source[x] != mappedFrom) {
                mappedFrom = source[x];
                mapped = g_sdl->MapRGB(&format, static_cast<Uint8>(mappedFrom >> 16),
                                       static_cast<Uint8>(mappedFrom >> 8), static_cast<Uint8>(mappedFrom));
                mappedAny = true;
            }
            for (int copy = 0; copy < scale_; ++copy, out += bytesPerPixel) {
                std::memcpy(out, reinterpret_cast<const unsigned char*>(&mapped) + offset,
                            static_cast<std::size_t>(bytesPerPixel));
            }
        }
    }

    struct PageRange {
        std::uintptr_t start = 0;
        std::uintptr_t length = 0;
    };

    SDL_Window* window_ = nullptr;
    Display* xDisplay_ = nullptr;  // SDL's connection, on X11
    std::string xDisplayName_;
    bool lossReported_ = false;
    bool closing_ = false;
    PageRange surfacePages_;
    pthread_t pageProvider_{};
    bool providingPages_ = false;
    int scale_ = 1;
    bool stylusDown_ = false;
    InputQueue queued_;
};

}  // namespace

std::unique_ptr<Backend> openSdlBackend(const Options& options, std::string* error) {
    if (g_abandoned) {
        if (error) *error = "SDL2 cannot open a second window on X11 in the same process";
        return nullptr;
    }
    g_sdl = sdl::load(error);
    if (!g_sdl) return nullptr;
    auto backend = std::make_unique<SdlBackend>();
    if (!backend->start(options, error)) return nullptr;
    return backend;
}

}  // namespace ppc::display
