// Finding SDL2's calls with dlopen and dlsym, once.
#include "sdl_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace ppc::display::sdl {

namespace {

// Opens the SDL2 shared library at run time and fills a table of function pointers from it, with
// one lookup for each name in VORNIK_SDL_CALLS. The outcome, good or bad, is kept in a static, so
// later calls to load() repeat the first answer without trying again.
constexpr const char* kLibrary = "libSDL2-2.0.so.0";

struct Loaded {
    Library library;
    bool usable = false;
    std::string error;
};

Loaded loadOnce() {
    Loaded loaded;
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = std::string("SDL2 cannot be loaded: ") + (why ? why : kLibrary);
        return loaded;
    }
    const auto find = [&](auto& call, const char* name) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(handle, name));
        // Only the first missing name is reported, though the lookups go on; a non-empty error is
        // what marks the library unusable.
        if (!call && loaded.error.empty()) loaded.error = std::string(kLibrary) + " has no " + name;
    };
#define VORNIK_SDL_FIND(name) find(loaded.library.name, "SDL_" #name);
    VORNIK_SDL_CALLS(VORNIK_SDL_FIND)
#undef VORNIK_SDL_FIND
    loaded.usable = loaded.error.empty();
    return loaded;
}

}  // namespace

const Library* load(std::string* error) {
    static const Loaded loaded = loadOnce();
    if (!loaded.usable && error) *error = loaded.error;
    return loaded.usable ? &loaded.library : nullptr;
}

}  // namespace ppc::display::sdl
