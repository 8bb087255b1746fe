// The screen's owner map: which window each pixel belongs to, kept up to date with the windows.
#pragma once

#include <cstdint>

#include <windows.h>

namespace ppc::user {

// 240 x 320 window numbers, row by row; 0 where no window is. The storage never moves, so DCs may
// keep a pointer to it.
const std::uint16_t* ownerMap();
std::uint16_t ownerAt(int x, int y);

// Recomputes the map after windows were created, destroyed, shown, hidden, moved or restacked.
// What a window newly owns is invalidated with erasing (and its frame drawn); what no window owns
// any more shows the desktop. `moved`, when given, is repainted whole with everything inside it.
void windowsChanged(HWND moved = nullptr);

// Draws a window's 1-pixel frame where the window owns the screen.
void drawFrame(HWND window);

// Back to an empty screen of no window.
void resetOwnerMap();

}  // namespace ppc::user
