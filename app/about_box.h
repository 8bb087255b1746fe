// The About box: the icon, the version and the credits, closed by the navigation bar's "ok".
#pragma once

#include <windows.h>

void showAboutBox(HWND owner);
BOOL CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
