// fontconfig's calls, found by their names.
#include "gdi/fontconfig_library.h"

#include "core/loaded_library.h"

namespace ppc::gdi::fontconfig {

const Library* load(std::string* error) {
    return loadedLibrary<Library>("libfontconfig.so.1", "fontconfig", error);
}

}  // namespace ppc::gdi::fontconfig
