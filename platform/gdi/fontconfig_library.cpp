// fontconfig's calls, found by their names.
#include "gdi/fontconfig_library.h"

#include "core/loaded_library.h"

namespace ppc::gdi::fontconfig {

namespace {

void findAll(Library& library, SymbolFinder& finder) {
#define VORNIK_FONTCONFIG_FIND(name) finder.find(library.name, "Fc" #name);
    VORNIK_FONTCONFIG_CALLS(VORNIK_FONTCONFIG_FIND)
#undef VORNIK_FONTCONFIG_FIND
}

}  // namespace

const Library* load(std::string* error) {
    return loadedLibrary<Library>("libfontconfig.so.1", "fontconfig", findAll, error);
}

}  // namespace ppc::gdi::fontconfig
