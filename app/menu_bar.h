// The menu bar at the bottom of the screen: the "Menu" popup and the three game buttons.
#pragma once

#include <windows.h>

// During the main window's WM_CREATE. A failed step is shown and creation goes on; a menu bar
// that cannot be made also asks the program to end.
void createMenuBar(HWND window);
