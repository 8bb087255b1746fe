// SDL2's calls, found by their names.
#include "sdl_library.h"

#include "../core/loaded_library.h"

namespace ppc::display::sdl {

namespace {

void findAll(Library& library, SymbolFinder& finder) {
#define VORNIK_SDL_FIND(name) finder.find(library.name, "SDL_" #name);
    VORNIK_SDL_CALLS(VORNIK_SDL_FIND)
#undef VORNIK_SDL_FIND
}

}  // namespace

const Library* load(std::string* error) {
    return loadedLibrary<Library>("libSDL2-2.0.so.0", "SDL2", findAll, error);
}

}  // namespace ppc::display::sdl
