// The system's control classes, registered by the window layer before a program first needs one.
#pragma once

#include <windows.h>

namespace ppc::controls {

// Registers every control class of this area (each control's file adds its own here).
void registerControlClasses();

// Push buttons, and later check boxes: the class "BUTTON".
void registerButtonClass();
LRESULT CALLBACK buttonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ppc::controls
