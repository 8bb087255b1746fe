// The colour picker: an owner-drawn popup of colour swatches, opened by a tap on a hole.
#pragma once

#include <windows.h>

// Swatch i carries the command IDM_COLOR_BASE + i and the item data i.
constexpr UINT IDM_COLOR_BASE = 100;

// For the board in g_board, into g_colorMenu: one swatch per colour of that board. With no board
// there is no menu.
void buildColorMenu();
// `wParam` 0: the request comes from a menu, the picker's.
void onMeasureItem(WPARAM wParam, LPMEASUREITEMSTRUCT item);
void onDrawItem(const DRAWITEMSTRUCT* item);
// Client coordinates of the tap.
void onLButtonDown(HWND window, WORD x, WORD y);
