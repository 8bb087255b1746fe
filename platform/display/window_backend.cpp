// The backend in a desktop window (SDL2): the screen scaled by a whole factor, the mouse as stylus.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "../core/utf.h"
#include "backend.h"
#include "close_signals.h"

namespace ppc::display {

namespace {

std::string windowError() { return std::string("vornik: cannot open a window on the display: ") + SDL_GetError(); }

// SDL's drivers that show a window a person can see. Left to itself SDL falls back on its
// offscreen driver, which would run the game where nobody sees it; a Wayland compositor always
// announces itself, and asking for it otherwise only adds libwayland's own complaint to the line.
// A driver named in SDL_VIDEODRIVER is still taken as asked.
std::string visibleDrivers() {
    std::string list;
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "wayland" && !(wayland && *wayland)) continue;
        list += (list.empty() ? "" : ",") + name;
    }
    return list;
}

// The largest whole factor at which the screen fits the desktop's usable area, at least 1.
int fittingScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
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
    default: return 0;
    }
}

class WindowBackend final : public Backend {
public:
    ~WindowBackend() override {
        close_signals::stopWatcher();
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool start(const Options& options, std::string* error) {
        // The display owns the signals; the framebuffer path keeps OpenGL out of the process.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, visibleDrivers().c_str());  // SDL_VIDEODRIVER wins over it
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(error);
        scale_ = options.scale > 0 ? options.scale : fittingScale();
        window_ = SDL_CreateWindow("Vornik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kScreenWidth * scale_, kScreenHeight * scale_, SDL_WINDOW_SHOWN);
        if (!window_ || !SDL_GetWindowSurface(window_)) return fail(error);
        const Uint32 wakeType = SDL_RegisterEvents(1);
        if (wakeType == static_cast<Uint32>(-1)) return fail(error);
        // SDL_WaitEvent cannot see a signal: the watcher wakes it with an event of our own.
        const bool watching = close_signals::startWatcher(
            [wakeType] {
                SDL_Event wake{};
                wake.type = wakeType;
                SDL_PushEvent(&wake);
            },
            error);
        if (!watching) return false;
        SDL_StartTextInput();
        return true;
    }

    void show(const Surface& presented, const ScreenArea& changed) override { draw(presented, changed); }

    InputEvent nextInput(const Surface& presented) override {
        for (;;) {
            if (close_signals::takeRequest()) return closeEvent();
            if (!queued_.empty()) {
                const InputEvent input = queued_.front();
                queued_.pop_front();
                return input;
            }
            SDL_Event event;
            if (!SDL_WaitEvent(&event)) return closeEvent();  // no more events will come
            translate(event, presented);
        }
    }

private:
    static InputEvent closeEvent() { return InputEvent{}; }

    bool fail(std::string* error) {
        if (error) *error = windowError();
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
        case SDL_KEYDOWN:
            queueKey(event.key.keysym);
            break;
        case SDL_TEXTINPUT:
            for (const char16_t unit : fromUtf8(event.text.text)) {
                InputEvent input;
                input.type = InputEvent::Type::Char;
                input.character = unit;
                queued_.push_back(input);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) queued_.push_back(closeEvent());
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                draw(presented, ScreenArea{0, 0, kScreenWidth, kScreenHeight});
            }
            break;
        case SDL_QUIT:
            queued_.push_back(closeEvent());
            break;
        default:
            break;  // our wake-up among them: the close requests are taken at the top of the loop
        }
    }

    void queueStylus(InputEvent::Type type, int windowX, int windowY) {
        InputEvent input;
        input.type = type;
        // The device's screen has no outside: a drag past the edge stays on the edge.
        input.x = std::clamp(windowX < 0 ? 0 : windowX / scale_, 0, kScreenWidth - 1);
        input.y = std::clamp(windowY < 0 ? 0 : windowY / scale_, 0, kScreenHeight - 1);
        // Only the latest of consecutive moves matters.
        if (type == InputEvent::Type::StylusMove && !queued_.empty() &&
            queued_.back().type == InputEvent::Type::StylusMove) {
            queued_.back() = input;
            return;
        }
        queued_.push_back(input);
    }

    void queueKey(const SDL_Keysym& keysym) {
        const unsigned virtualKey = virtualKeyOf(keysym.sym);
        if (virtualKey == 0) return;
        InputEvent input;
        input.type = InputEvent::Type::Key;
        input.key = virtualKey;
        input.shift = (keysym.mod & KMOD_SHIFT) != 0;
        queued_.push_back(input);
    }

    // Nearest-neighbour scaling into the window's own surface, whatever its pixel format.
    void draw(const Surface& presented, const ScreenArea& area) {
        SDL_Surface* target = SDL_GetWindowSurface(window_);
        if (!target) return;
        const int right = std::min(area.right, target->w / scale_);
        const int bottom = std::min(area.bottom, target->h / scale_);
        if (right <= area.left || bottom <= area.top) return;
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
        const int bytesPerPixel = target->format->BytesPerPixel;
        // A mapped pixel's bytes as they lie in the surface: the low ones of the 32-bit value.
        const int offset = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 4 - bytesPerPixel : 0;
        std::vector<unsigned char> row(static_cast<std::size_t>((right - area.left) * scale_ * bytesPerPixel));
        for (int y = area.top; y < bottom; ++y) {
            unsigned char* out = row.data();
            for (int x = area.left; x < right; ++x) {
                const std::uint32_t pixel = presented.at(x, y);
                const Uint32 mapped = SDL_MapRGB(target->format, static_cast<Uint8>(pixel >> 16),
                                                 static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel));
                for (int copy = 0; copy < scale_; ++copy, out += bytesPerPixel) {
                    std::memcpy(out, reinterpret_cast<const unsigned char*>(&mapped) + offset,
                                static_cast<std::size_t>(bytesPerPixel));
                }
            }
            for (int copy = 0; copy < scale_; ++copy) {
                auto* line = static_cast<unsigned char*>(target->pixels) +
                             static_cast<std::ptrdiff_t>(y * scale_ + copy) * target->pitch +
                             area.left * scale_ * bytesPerPixel;
                std::memcpy(line, row.data(), row.size());
            }
        }
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        const SDL_Rect scaled{area.left * scale_, area.top * scale_, (right - area.left) * scale_,
                              (bottom - area.top) * scale_};
        SDL_UpdateWindowSurfaceRects(window_, &scaled, 1);
    }

    SDL_Window* window_ = nullptr;
    int scale_ = 1;
    bool stylusDown_ = false;
    std::deque<InputEvent> queued_;
};

}  // namespace

std::unique_ptr<Backend> openWindowBackend(const Options& options, std::string* error) {
    auto backend = std::make_unique<WindowBackend>();
    if (!backend->start(options, error)) return nullptr;
    return backend;
}

}  // namespace ppc::display
