// The box that reports a failed platform call: the system's text for its code, or the code.
#pragma once

#include <windows.h>

// `caption` names the failed step. Returns once the box has been dismissed.
void showErrorBox(DWORD code, LPCWSTR caption, HWND owner);
