// The desktop window: on X11 when an X server answers, otherwise through SDL2 if it can show one.
#include "backend.h"

namespace ppc::display {

namespace {

constexpr const char* kCannotOpen = "vornik: cannot open a window on the display: ";

}  // namespace

bool showsWindowIcons(const Options& options) {
    return options.backend != BackendKind::Headless;
}

std::unique_ptr<Backend> openWindowBackend(const Options& options, std::string* error) {
    std::string why;
    if (options.backend == BackendKind::Sdl) {
        std::unique_ptr<Backend> window = openSdlBackend(options, &why);
        if (!window && error) *error = kCannotOpen + why;
        return window;
    }
    bool noServer = false;
    if (std::unique_ptr<Backend> window = openX11Backend(options, &why, &noServer)) return window;
    // A desktop without an X server (Wayland alone) may still have SDL2 and a way to show a window.
    std::string sdlWhy;
    std::unique_ptr<Backend> window = noServer ? openSdlBackend(options, &sdlWhy) : nullptr;
    if (!window && error) *error = kCannotOpen + why + (noServer ? ", and " + sdlWhy : "");
    return window;
}

}  // namespace ppc::display
