// dlopen and dlsym, their failures said in one line.
#include "core/loaded_library.h"

#include <dlfcn.h>

namespace ppc {

SymbolFinder::SymbolFinder(const char* file, const char* what) : file_(file) {
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    const char* why = dlerror();
    problem_ = std::string(what) + " cannot be loaded: " + (why ? why : file);
}

void* SymbolFinder::address(const char* symbol) {
    void* found = handle_ ? dlsym(handle_, symbol) : nullptr;
    if (!found && problem_.empty()) problem_ = file_ + " has no " + symbol;
    return found;
}

}  // namespace ppc
