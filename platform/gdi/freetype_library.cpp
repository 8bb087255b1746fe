// FreeType's calls, found by their names, or linked in where the program is built with FreeType.
#include "gdi/freetype_library.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "core/loaded_library.h"

namespace ppc::gdi::freetype {

#ifdef __EMSCRIPTEN__
namespace {

const Library kLinked{
#define VORNIK_FREETYPE_LINKED(name) &FT_##name,
    VORNIK_FREETYPE_CALLS(VORNIK_FREETYPE_LINKED)
#undef VORNIK_FREETYPE_LINKED
};

}  // namespace
#endif

const Library* load(std::string* error) {
#ifdef __EMSCRIPTEN__
    (void)error;
    return &kLinked;
#else
    return loadedLibrary<Library>("libfreetype.so.6", "FreeType", error);
#endif
}

std::string libraryFile() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    const Library* library = load(nullptr);
    Dl_info where{};
    if (!library || !dladdr(reinterpret_cast<void*>(library->Init_FreeType), &where) || !where.dli_fname) return {};
    return where.dli_fname;
#endif
}

}  // namespace ppc::gdi::freetype
