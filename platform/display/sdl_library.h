// SDL2 loaded when the fallback window is used, so that the executable does not depend on it.
#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

namespace ppc::display::sdl {

// Every SDL call the fallback window makes, laid out by hand: clang-format cannot lay out a macro list.
// clang-format off
#define VORNIK_SDL_CALLS(CALL)                                                                    \
    CALL(CreateWindow) CALL(DestroyWindow) CALL(GetDisplayUsableBounds) CALL(GetError)             \
    CALL(GetNumVideoDrivers) CALL(GetVideoDriver) CALL(GetWindowSurface) CALL(GetWindowWMInfo)     \
    CALL(InitSubSystem) CALL(LockSurface) CALL(MapRGB) CALL(PollEvent) CALL(PushEvent) CALL(Quit)  \
    CALL(RegisterEvents) CALL(SetHint) CALL(StartTextInput) CALL(UnlockSurface)                    \
    CALL(UpdateWindowSurfaceRects) CALL(WaitEvent) CALL(getenv) CALL(setenv)
// clang-format on

struct Library {
#define VORNIK_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
    VORNIK_SDL_CALLS(VORNIK_SDL_MEMBER)
#undef VORNIK_SDL_MEMBER

    template <class Each>
    void visit(Each&& each) {
#define VORNIK_SDL_VISIT(name) each(name, "SDL_" #name);
        VORNIK_SDL_CALLS(VORNIK_SDL_VISIT)
#undef VORNIK_SDL_VISIT
    }
};

// The runtime library (libSDL2-2.0.so.0, never the development symlink), loaded on the first call
// and kept for the life of the process: SDL leaves threads and handlers behind that an unload
// would pull from under them. Null, with why in *error, when it or one of its calls is missing.
const Library* load(std::string* error);

}  // namespace ppc::display::sdl
