// Start-up: the main window's class and the main window itself.
#pragma once

#include <windows.h>

// 0 when the class is registered; otherwise 1, which becomes the exit code.
int registerMainClass(HINSTANCE instance);
// Null when no window was created.
HWND createMainWindow(HINSTANCE instance, int showCommand);
