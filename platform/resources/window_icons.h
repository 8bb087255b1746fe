// A module's icon in every size it holds, for the desktop window that shows the program.
#pragma once

#include <vector>

#include <windows.h>

#include "display/display.h"

namespace ppc::resources {

// Each image of the icon group `name` of `module` as ARGB, transparent where its mask says so;
// images that cannot be read are left out, and a missing group gives none.
std::vector<display::WindowIcon> windowIcons(HINSTANCE module, LPCWSTR name);

}  // namespace ppc::resources
