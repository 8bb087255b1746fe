// What GDI holds for one run: the stock objects it made. Its tear-down makes it fresh again.
#pragma once

#include <array>

#include <windows.h>

#include "core/area_state.h"

namespace ppc::gdi {

// The fonts are not in it: the faces FreeType opened, their glyphs and fontconfig's matches are
// the host's font files, found once a process and kept from one run to the next by design
// (gdi/font_face.h, gdi/font_match.h).
struct RunState {
    // GetStockObject's by index, then the default bitmap of memory DCs; each made on first use.
    std::array<HGDIOBJ, DEFAULT_GUI_FONT + 2> stockObjects{};
};

// The font work still under way waited for and the glyphs rendered kept; then a fresh state.
void tearDown();

}  // namespace ppc::gdi
