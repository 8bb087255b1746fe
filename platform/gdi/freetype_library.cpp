// FreeType's calls, found by their names, or linked in where the program is built with FreeType.
#include "gdi/freetype_library.h"

#include "core/loaded_library.h"

namespace ppc::gdi::freetype {

namespace {

#ifdef __EMSCRIPTEN__
const Library kLinked{
#define VORNIK_FREETYPE_LINKED(name) &FT_##name,
    VORNIK_FREETYPE_CALLS(VORNIK_FREETYPE_LINKED)
#undef VORNIK_FREETYPE_LINKED
};
#else
void findAll(Library& library, SymbolFinder& finder) {
#define VORNIK_FREETYPE_FIND(name) finder.find(library.name, "FT_" #name);
    VORNIK_FREETYPE_CALLS(VORNIK_FREETYPE_FIND)
#undef VORNIK_FREETYPE_FIND
}
#endif

}  // namespace

const Library* load(std::string* error) {
#ifdef __EMSCRIPTEN__
    (void)error;
    return &kLinked;
#else
    return loadedLibrary<Library>("libfreetype.so.6", "FreeType", findAll, error);
#endif
}

}  // namespace ppc::gdi::freetype
