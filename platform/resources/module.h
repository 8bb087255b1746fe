// Modules: the running executable and the resources embedded in it.
#pragma once

#include <cstddef>
#include <span>

#include <windows.h>

namespace ppc::resources {

// The running executable's module, holding the .res that the build embedded in it (none in an
// executable without resources). What GetModuleHandleW(NULL) answers and WinMain receives.
HINSTANCE mainModule();

// A module over a .res image (not copied; it must outlive the module), for tests of the reader
// and of programs with resources of their own. Null when the image is not a valid .res.
HINSTANCE openModule(std::span<const unsigned char> resImage);
void closeModule(HINSTANCE module);

}  // namespace ppc::resources
