// SDL2's calls, found by their names.
#include "sdl_library.h"

#include "../core/loaded_library.h"

namespace ppc::display::sdl {

const Library* load(std::string* error) {
    return loadedLibrary<Library>("libSDL2-2.0.so.0", "SDL2", error);
}

}  // namespace ppc::display::sdl
