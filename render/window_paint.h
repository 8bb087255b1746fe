// Painting the main window: the whole board on the class background.
#pragma once

#include <windows.h>

// WM_PAINT of the main window; with no game only the background shows.
void onPaint(HWND window);
