// The screen's owner map: which window each pixel belongs to, kept up to date with the windows.
#pragma once

#include <cstdint>
#include <vector>

#include <windows.h>

namespace ppc::user {

struct Window;

// The screen's window numbers, one a pixel, row by row; 0 where no window is. The storage never moves, so DCs may
// keep a pointer to it.
const std::uint16_t* ownerMap();
std::uint16_t ownerAt(int x, int y);

// Recomputes the map inside `area` (screen pixels), and inside what was marked since the last
// call, after windows there were created, destroyed, shown, hidden, moved or restacked: nothing
// outside them can have changed. What a window newly owns is invalidated with erasing (and its
// frame drawn); what no window owns any more shows the desktop. `moved`, when given, is repainted
// whole with everything inside it.
void windowsChanged(const RECT& area, HWND moved = nullptr);

// The window's place in the stacking or its style changed without a repaint of its own: its area
// is recomputed at the next windowsChanged, as if it were part of that change.
void markOwnersChanging(const Window& window);

// The map as computing it over the whole screen from the windows gives, for checking the above.
std::vector<std::uint16_t> ownersOfWholeScreen();

// Draws a window's 1-pixel frame where the window owns the screen.
void drawFrame(HWND window);

}  // namespace ppc::user
