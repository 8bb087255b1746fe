// SetActiveWindow, SetFocus, SetCapture and GetKeyState.
#include "user/activation.h"

#include <vector>

#include "user/run_state.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

InputOwners& owners() {
    return areaState<RunState>().owners;
}

HWND nextActiveAfter(HWND leaving) {
    const Window* w = findWindow(leaving);
    if (w) {
        const Window* owner = findWindow(w->owner);
        if (owner && owner->handle != leaving && canBeActivated(*owner)) return owner->handle;
    }
    for (HWND top : topLevelWindows()) {
        const Window* candidate = findWindow(top);
        if (top != leaving && candidate && candidate->owner != leaving && canBeActivated(*candidate)) return top;
    }
    return nullptr;
}

}  // namespace

HWND activeWindow() {
    return owners().active;
}
HWND focusWindow() {
    return owners().focus;
}
HWND captureWindow() {
    return owners().capture;
}

bool canBeActivated(const Window& window) {
    return !isChild(window) && (window.band == Band::Normal || window.band == Band::Topmost) && !window.destroying &&
           (window.style & WS_VISIBLE) && !(window.style & WS_DISABLED) && !(window.exStyle & WS_EX_NOACTIVATE);
}

HWND activate(HWND top, WORD how) {
    InputOwners& o = owners();
    const HWND previous = o.active;
    if (top == previous) return previous;
    o.active = top;
    if (previous && findWindow(previous)) {
        SendMessageW(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
    }
    if (top && findWindow(top)) {
        raiseWindow(top);
        SendMessageW(top, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(previous));
    }
    // A focus left in a window that is no longer active goes.
    if (o.focus && o.active == top && !isSelfOrDescendant(o.focus, top)) SetFocus(nullptr);
    notifyChrome();
    return previous;
}

void moveActivationFrom(HWND window) {
    InputOwners& o = owners();
    if (o.active && isSelfOrDescendant(o.active, window)) activate(nextActiveAfter(window), WA_ACTIVE);
    if (o.focus && isSelfOrDescendant(o.focus, window)) SetFocus(nullptr);
    if (o.capture && isSelfOrDescendant(o.capture, window)) ReleaseCapture();
}

void forgetWindow(HWND window) {
    InputOwners& o = owners();
    if (o.active == window) o.active = nullptr;
    if (o.focus == window) o.focus = nullptr;
    if (o.capture == window) o.capture = nullptr;
}

void notifyChrome() {
    const HWND active = owners().active;
    for (HWND top : std::vector<HWND>(topLevelWindows())) {
        const Window* w = findWindow(top);
        if (w && w->band == Band::Chrome) SendMessageW(top, LM_CHROMEUPDATE, reinterpret_cast<WPARAM>(active), 0);
    }
}

void setModifiersDown(bool shift, bool ctrl) {
    owners().shiftDown = shift;
    owners().ctrlDown = ctrl;
}
void setStylusDown(bool down) {
    owners().stylusDown = down;
}

bool stylusIsDown() {
    return owners().stylusDown;
}

}  // namespace ppc::user

using namespace ppc::user;

HWND WINAPI SetActiveWindow(HWND window) {
    const Window* w = checkedWindow(window);
    if (!w) return nullptr;
    const Window* top = findWindow(topLevelOf(window));
    if (top->band == Band::Chrome || top->band == Band::Menu) return activeWindow();
    return activate(top->handle, WA_ACTIVE);
}

HWND WINAPI GetActiveWindow() {
    return activeWindow();
}

BOOL WINAPI SetForegroundWindow(HWND window) {
    if (!checkedWindow(window)) return FALSE;
    SetActiveWindow(window);
    return TRUE;
}

HWND WINAPI GetForegroundWindow() {
    return activeWindow();
}

HWND WINAPI SetFocus(HWND window) {
    InputOwners& o = owners();
    const HWND previous = o.focus;
    if (window) {
        const Window* w = checkedWindow(window);
        if (!w) return nullptr;
        const HWND top = topLevelOf(window);
        const Window* topWindow = findWindow(top);
        if (top != o.active && (topWindow->band == Band::Normal || topWindow->band == Band::Topmost)) {
            activate(top, WA_ACTIVE);
        }
        if (!findWindow(window)) return nullptr;
    }
    if (o.focus == window) return previous;
    const HWND losing = o.focus;
    o.focus = window;
    if (losing && findWindow(losing)) SendMessageW(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window && o.focus == window && findWindow(window)) {
        SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
    }
    if (window && o.focus == window) {
        if (const Window* w = findWindow(window); w && w->parent) {
            SendMessageW(w->parent, LM_FOCUSMOVED, reinterpret_cast<WPARAM>(window), 0);
        }
    }
    return previous;
}

HWND WINAPI GetFocus() {
    return focusWindow();
}

HWND WINAPI SetCapture(HWND window) {
    InputOwners& o = owners();
    const HWND previous = o.capture;
    if (window && !checkedWindow(window)) return nullptr;
    o.capture = window;
    if (previous && previous != window && findWindow(previous)) {
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    }
    return previous;
}

BOOL WINAPI ReleaseCapture() {
    InputOwners& o = owners();
    const HWND previous = o.capture;
    o.capture = nullptr;
    if (previous && findWindow(previous)) SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture() {
    return captureWindow();
}

SHORT WINAPI GetKeyState(int virtualKey) {
    constexpr int kLeftButton = 0x01;
    const bool down = (virtualKey == VK_SHIFT && owners().shiftDown) ||
                      (virtualKey == VK_CONTROL && owners().ctrlDown) ||
                      (virtualKey == kLeftButton && owners().stylusDown);
    return down ? static_cast<SHORT>(0x8000) : 0;
}
