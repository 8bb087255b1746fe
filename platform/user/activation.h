// The active window, the keyboard focus and the stylus capture, as the layer moves them.
#pragma once

#include <windows.h>

namespace ppc::user {

struct Window;

HWND activeWindow();
HWND focusWindow();
HWND captureWindow();

// Whether taps and ShowWindow may make it the active window: a shown, enabled top-level window of
// the program's bands.
bool canBeActivated(const Window& window);

// Makes `top` the active window (WM_ACTIVATE to the old one, then to the new one with `how`),
// raises it, and tells the chrome. Answers the window that was active.
HWND activate(HWND top, WORD how);

// `window` is being hidden or destroyed: if the activation or the focus is in it, they move to
// its owner or the topmost other window that can take them, as the platform does.
void moveActivationFrom(HWND window);

// Forgets a window that is gone, wherever it was remembered.
void forgetWindow(HWND window);

// LM_CHROMEUPDATE to every chrome window.
void notifyChrome();

// Shift and Ctrl as the last key message taken from the queue had them.
void setModifiersDown(bool shift, bool ctrl);
void setStylusDown(bool down);

}  // namespace ppc::user
