// The toolbar's message handlers that live beside its window code: its buttons and its images.
#pragma once

#include <windows.h>

#include "commctrl/toolbar.h"

namespace ppc::commctrl {

// toolbar_buttons.cpp: TB_ADDBUTTONS (wParam the count, lParam the TBBUTTONs) and TB_ENABLEBUTTON
// (wParam the command, lParam's low word the new state).
LRESULT addButtons(HWND toolbar, ToolbarState& state, WPARAM count, LPARAM buttons);
LRESULT enableButton(HWND toolbar, ToolbarState& state, WPARAM command, LPARAM enable);

// image_list.cpp: TB_ADDBITMAP (wParam the image count, lParam a TBADDBITMAP), and drawing one
// image of the list with its light grey ground showing `face`, greyed when disabled.
LRESULT addBitmap(HWND toolbar, ToolbarState& state, WPARAM count, LPARAM bitmap);
void drawToolbarImage(HDC dc, const Surface& image, int x, int y, COLORREF face, bool enabled);

}  // namespace ppc::commctrl
