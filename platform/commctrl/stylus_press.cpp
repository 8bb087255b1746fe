// Tracking the stylus from its down on a target to its up.
#include "commctrl/stylus_press.h"

namespace ppc::commctrl {

namespace {

void setPress(HWND window, StylusPress& press, StylusPress now) {
    const bool changed = now.shown() != press.shown();
    press = now;
    if (changed) InvalidateRect(window, nullptr, FALSE);
}

}  // namespace

void startPress(HWND window, StylusPress& press, int target) {
    setPress(window, press, StylusPress{target, true});
    SetCapture(window);
}

void movePress(HWND window, StylusPress& press, int under) {
    if (press.target < 0) return;
    setPress(window, press, StylusPress{press.target, under == press.target});
}

int endPress(HWND window, StylusPress& press) {
    const int act = press.shown();
    setPress(window, press, StylusPress{});
    // Released after the press is forgotten, so that WM_CAPTURECHANGED finds nothing to undo.
    if (GetCapture() == window) ReleaseCapture();
    return act;
}

void losePress(HWND window, StylusPress& press, HWND newCapture) {
    if (press.target >= 0 && newCapture != window) setPress(window, press, StylusPress{});
}

}  // namespace ppc::commctrl
