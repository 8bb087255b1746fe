// Showing, enabling, moving and stacking windows, and the coordinate conversions between them.
#include <algorithm>
#include <vector>

#include "kernel/failure.h"
#include "user/activation.h"
#include "user/input.h"
#include "user/owner_map.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

bool activatingCommand(int command) {
    return command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
}

// Moves and sizes a window, with WM_SIZE and WM_MOVE when they changed, and repaints it.
void place(HWND window, RECT rect, bool repaint) {
    Window* w = findWindow(window);
    const SIZE before = clientSize(*w);
    const RECT old = w->rect;
    const RECT oldArea = windowScreenRect(*w);
    w->rect = rect;
    if (w->style & WS_VISIBLE) {
        const RECT newArea = windowScreenRect(*w);
        RECT both{};
        UnionRect(&both, &oldArea, &newArea);
        windowsChanged(both, repaint ? window : nullptr);
    }
    const SIZE after = clientSize(*w);
    if (after.cx != before.cx || after.cy != before.cy) {
        SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(after.cx, after.cy));
    }
    w = findWindow(window);
    if (w && (rect.left != old.left || rect.top != old.top)) {
        const int frame = frameWidth(*w);
        const POINT origin = isChild(*w) ? POINT{w->rect.left + frame, w->rect.top + frame} : clientScreenOrigin(*w);
        SendMessageW(window, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
}

void restack(HWND window, HWND insertAfter) {
    Window* w = findWindow(window);
    if (insertAfter == HWND_TOPMOST && !isChild(*w) && w->band == Band::Normal) {
        removeFromStacking(window);
        w->band = Band::Topmost;
        w->exStyle |= WS_EX_TOPMOST;
        insertTopLevel(window);
    } else if (insertAfter == HWND_NOTOPMOST && w->band == Band::Topmost) {
        removeFromStacking(window);
        w->band = Band::Normal;
        w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
        insertTopLevel(window);
    } else if (insertAfter == HWND_BOTTOM) {
        lowerWindow(window);
    } else if (insertAfter == HWND_TOP) {
        raiseWindow(window);
    }
    if (w->style & WS_VISIBLE) windowsChanged(windowScreenRect(*w));
}

}  // namespace

}  // namespace ppc::user

using namespace ppc::user;

BOOL WINAPI IsWindow(HWND window) {
    // A window being destroyed is still one until its WM_DESTROY is over, as on the device.
    return findWindow(window) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND window) {
    const Window* w = findWindow(window);
    return w && isShown(*w) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND window) {
    const Window* w = checkedWindow(window);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL WINAPI ShowWindow(HWND window, int command) {
    Window* w = checkedWindow(window);
    if (!w) return FALSE;
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    const bool show = command != SW_HIDE && command != SW_MINIMIZE;
    if (show != wasVisible) {
        SendMessageW(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!(w = findWindow(window))) return wasVisible ? TRUE : FALSE;
        if (show) {
            w->style |= WS_VISIBLE;
        } else {
            w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        }
        windowsChanged(windowScreenRect(*w));
        if (!show) moveActivationFrom(window);
    }
    w = findWindow(window);
    if (show && w && !isChild(*w) && activatingCommand(command) && canBeActivated(*w) && activeWindow() != window) {
        activate(window, WA_ACTIVE);
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI EnableWindow(HWND window, BOOL enable) {
    Window* w = checkedWindow(window);
    if (!w) return FALSE;
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable) {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        w->style |= WS_DISABLED;
        if (captureWindow() && isSelfOrDescendant(captureWindow(), window)) ReleaseCapture();
    }
    SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    if (!checkedWindow(window)) return FALSE;
    place(window, RECT{x, y, x + std::max(0, width), y + std::max(0, height)}, repaint != FALSE);
    return TRUE;
}

BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    Window* w = checkedWindow(window);
    if (!w) return FALSE;
    RECT rect = w->rect;
    if (!(flags & SWP_NOMOVE)) OffsetRect(&rect, x - rect.left, y - rect.top);
    if (!(flags & SWP_NOSIZE)) {
        rect.right = rect.left + std::max(0, width);
        rect.bottom = rect.top + std::max(0, height);
    }
    if (!EqualRect(&rect, &w->rect)) place(window, rect, !(flags & SWP_NOREDRAW));
    if (!(flags & SWP_NOZORDER) && findWindow(window)) restack(window, insertAfter);
    if (flags & SWP_SHOWWINDOW) ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
    return IsWindow(window);
}

BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) {
    const Window* w = checkedWindow(window);
    if (!w) return FALSE;
    if (!rect) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no RECT");
        return FALSE;
    }
    *rect = windowScreenRect(*w);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
    const Window* w = checkedWindow(window);
    if (!w) return FALSE;
    if (!rect) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no RECT");
        return FALSE;
    }
    const SIZE size = clientSize(*w);
    *rect = RECT{0, 0, size.cx, size.cy};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND window, LPPOINT point) {
    const Window* w = checkedWindow(window);
    if (!w || !point) return FALSE;
    const POINT origin = clientScreenOrigin(*w);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND window, LPPOINT point) {
    const Window* w = checkedWindow(window);
    if (!w || !point) return FALSE;
    const POINT origin = clientScreenOrigin(*w);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

HWND WINAPI WindowFromPoint(POINT point) {
    return windowForStylus(point.x, point.y);
}
