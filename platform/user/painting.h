// Update regions and window DCs, as the rest of the window layer uses them.
#pragma once

#include <windows.h>

namespace ppc::user {

// Adds `clientRect` (client coordinates; null: the whole client area) to the window's update
// region; `withChildren` also invalidates the children it covers.
void invalidateWindow(HWND window, const RECT* clientRect, bool erase, bool withChildren);

// The first window, in paint order, that has something to repaint and is shown; `filter` limits
// the search to one window and its children (null: all).
HWND windowNeedingPaint(HWND filter);

// Deletes the DCs a window still holds (it is going away).
void releaseWindowDCs(HWND window);

// Deletes the screen DCs of GetDC(NULL) not given back.
void releaseDesktopDCs();

// Gives every held window DC the current origin and clip of its window, after windows moved.
void moveWindowDCs();

// The DC a window paints with: on the screen at its client origin, clipped to its client area,
// to `screenClip` and to the pixels it owns. Kept in the window's list until given back.
HDC makeWindowDC(HWND window, const RECT& screenClip);

}  // namespace ppc::user
