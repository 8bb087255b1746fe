// The shell's chrome: the bars at the top and the bottom of the screen, always above the program.
#pragma once

#include <windows.h>

namespace ppc::shell {

// The navigation bar: the top 26 pixels, dark blue, with the active window's title in white.
HWND createNavigationBar();
HWND navigationBar();

// The bottom bar: the bottom 26 pixels, light grey, with the soft input panel's button at its far
// right. The menu bar of the active window will be shown on it.
HWND createBottomBar();
HWND bottomBar();

// Both bars, at start-up. False when one could not be made.
bool createChrome();

}  // namespace ppc::shell
