// The system's control classes, registered by whoever starts the layer before a program runs.
#pragma once

#include <windows.h>

namespace ppc::controls {

// Registers the classes every program has: BUTTON, STATIC and EDIT (each control's file adds its
// own here). The start-up calls it before each run, as the window layer's tear-down forgets them. The
// common controls' classes are not among them: InitCommonControls registers those.
void registerControlClasses();

// Push buttons and check boxes: the class "BUTTON".
void registerButtonClass();
LRESULT CALLBACK buttonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Text and icons: the class "STATIC".
void registerStaticClass();
LRESULT CALLBACK staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One-line edit fields: the class "EDIT".
void registerEditClass();
LRESULT CALLBACK editWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The up-down control, UPDOWN_CLASSW ("msctls_updown32"), a common control: for InitCommonControls
// to call. Registering it again is harmless.
void registerUpDownClass();
LRESULT CALLBACK upDownWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ppc::controls
