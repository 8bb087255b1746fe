// The stylus on one target of a window (a toolbar button, a key): pressed while the stylus is on it,
// acting when the stylus comes up there. Used by the toolbar and the shell's bars and panel.
#pragma once

#include <windows.h>

namespace ppc::commctrl {

struct StylusPress {
    int target = -1;    // the target the stylus went down on
    bool onIt = false;  // the stylus is on it now
    int shown() const { return onIt ? target : -1; }
};

// Each of these repaints the window when the pressed look changes.

// The stylus came down on `target` (0 or more): the window takes the capture.
void startPress(HWND window, StylusPress& press, int target);
// The stylus moved over `under` (-1: no target).
void movePress(HWND window, StylusPress& press, int under);
// The stylus came up: answers the target to act on, or -1. The capture is released.
int endPress(HWND window, StylusPress& press);
// WM_CAPTURECHANGED: the press is forgotten unless the window itself took the capture.
void losePress(HWND window, StylusPress& press, HWND newCapture);

}  // namespace ppc::commctrl
