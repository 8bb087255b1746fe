// Writing a surface as a PNG file: the snapshots of scripts, and the pictures of other areas' tests.
#pragma once

#include <string>

#include "../core/surface.h"

namespace ppc::display {

// 8-bit RGB, no alpha. On failure answers false with the reason in *error (when given).
bool writePng(const Surface& image, const std::string& path, std::string* error);

}  // namespace ppc::display
