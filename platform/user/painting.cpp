// Update regions, WM_PAINT and WM_ERASEBKGND, and the DCs that draw on windows.
#include "user/painting.h"

#include <algorithm>
#include <vector>

#include "display/display.h"
#include "gdi/layer_gdi.h"
#include "kernel/failure.h"
#include "user/owner_map.h"
#include "user/run_state.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

constexpr RECT kScreen{0, 0, display::kScreenWidth, display::kScreenHeight};

std::vector<HDC>& desktopDCs() {
    return areaState<RunState>().desktopDCs;
}

RECT intersection(const RECT& a, const RECT& b) {
    RECT r{};
    if (!IntersectRect(&r, &a, &b)) return RECT{};
    return r;
}

RECT offset(RECT r, POINT by) {
    OffsetRect(&r, by.x, by.y);
    return r;
}

RECT screenClipOf(const Window& w, const RECT& clientClip) {
    return intersection(intersection(offset(clientClip, clientScreenOrigin(w)), clientScreenRect(w)), kScreen);
}

// What is left of `update` once `valid` is taken away, when that is still one rectangle.
void subtract(RECT& update, bool& hasUpdate, const RECT& valid) {
    RECT common = intersection(update, valid);
    if (IsRectEmpty(&common)) return;
    if (EqualRect(&common, &update)) {
        hasUpdate = false;
        update = RECT{};
        return;
    }
    const bool fullWidth = common.left == update.left && common.right == update.right;
    const bool fullHeight = common.top == update.top && common.bottom == update.bottom;
    if (fullWidth && common.top == update.top) update.top = common.bottom;
    else if (fullWidth && common.bottom == update.bottom) update.bottom = common.top;
    else if (fullHeight && common.left == update.left) update.left = common.right;
    else if (fullHeight && common.right == update.right) update.right = common.left;
}

bool releaseFrom(std::vector<HeldDC>& held, HDC dc) {
    auto found = std::find_if(held.begin(), held.end(), [dc](const HeldDC& h) { return h.dc == dc; });
    if (found == held.end()) return false;
    held.erase(found);
    DeleteDC(dc);
    return true;
}

}  // namespace

void invalidateWindow(HWND window, const RECT* clientRect, bool erase, bool withChildren) {
    Window* w = findWindow(window);
    if (!w) return;
    const SIZE size = clientSize(*w);
    const RECT whole{0, 0, size.cx, size.cy};
    const RECT area = clientRect ? intersection(*clientRect, whole) : whole;
    if (IsRectEmpty(&area)) return;
    if (w->hasUpdate) {
        UnionRect(&w->update, &w->update, &area);
    } else {
        w->update = area;
        w->hasUpdate = true;
    }
    if (erase) w->eraseDue = true;
    if (!withChildren || (w->style & WS_CLIPCHILDREN)) return;
    for (HWND child : std::vector<HWND>(w->children)) {
        const Window* c = findWindow(child);
        if (!c) continue;
        RECT part = intersection(area, c->rect);
        if (IsRectEmpty(&part)) continue;
        OffsetRect(&part, -(c->rect.left + frameWidth(*c)), -(c->rect.top + frameWidth(*c)));
        invalidateWindow(child, &part, erase, true);
    }
}

HWND windowNeedingPaint(HWND filter) {
    for (HWND window : windowsPaintOrder()) {
        const Window* w = findWindow(window);
        if (w && w->hasUpdate && isShown(*w) && (!filter || isSelfOrDescendant(window, filter))) return window;
    }
    return nullptr;
}

void releaseWindowDCs(HWND window) {
    Window* w = findWindow(window);
    if (!w) return;
    for (const HeldDC& held : w->dcs) DeleteDC(held.dc);
    w->dcs.clear();
}

void moveWindowDCs() {
    for (HWND window : allWindows()) {
        const Window* w = findWindow(window);
        for (const HeldDC& held : w->dcs) {
            gdi::setSurfaceDCGeometry(held.dc, clientScreenOrigin(*w), screenClipOf(*w, held.clientClip));
        }
    }
}

HDC makeWindowDC(HWND window, const RECT& screenClip) {
    Window* w = findWindow(window);
    if (!w) return nullptr;
    const RECT clip = intersection(intersection(screenClip, clientScreenRect(*w)), kScreen);
    const POINT origin = clientScreenOrigin(*w);
    HDC dc = gdi::createSurfaceDC(&display::screen(), origin, clip,
                                  gdi::OwnerMask{ownerMap(), display::kScreenWidth, w->number});
    if (!dc) return nullptr;
    w->dcs.push_back(HeldDC{dc, offset(clip, POINT{-origin.x, -origin.y})});
    return dc;
}

void releaseDesktopDCs() {
    for (HDC dc : desktopDCs()) DeleteDC(dc);
    desktopDCs().clear();
}

}  // namespace ppc::user

using namespace ppc::user;

BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    if (!window) {
        for (HWND top : std::vector<HWND>(topLevelWindows())) invalidateWindow(top, nullptr, erase != FALSE, true);
        return TRUE;
    }
    if (!checkedWindow(window)) return FALSE;
    invalidateWindow(window, rect, erase != FALSE, true);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND window, const RECT* rect) {
    if (!window) return TRUE;
    Window* w = checkedWindow(window);
    if (!w) return FALSE;
    if (!rect) {
        w->hasUpdate = false;
        w->update = RECT{};
    } else if (w->hasUpdate) {
        subtract(w->update, w->hasUpdate, *rect);
    }
    if (!w->hasUpdate) w->eraseDue = false;
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
    Window* w = checkedWindow(window);
    if (!w) return FALSE;
    const bool has = w->hasUpdate;
    if (rect) *rect = has ? w->update : RECT{};
    if (has && erase && w->eraseDue) {
        w->eraseDue = false;
        HDC dc = makeWindowDC(window, offset(w->update, clientScreenOrigin(*w)));
        SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleaseDC(window, dc);
    }
    return has ? TRUE : FALSE;
}

HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    Window* w = checkedWindow(window);
    if (!w) return nullptr;
    if (!paint) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no PAINTSTRUCT");
        return nullptr;
    }
    const SIZE size = clientSize(*w);
    const RECT update = w->hasUpdate ? intersection(w->update, RECT{0, 0, size.cx, size.cy}) : RECT{};
    const bool erase = w->hasUpdate && w->eraseDue;
    w->hasUpdate = false;
    w->eraseDue = false;
    w->update = RECT{};
    HDC dc = makeWindowDC(window, offset(update, clientScreenOrigin(*w)));
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = update;
    if (dc && erase) {
        paint->fErase = SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    }
    return dc;
}

BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (!paint) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no PAINTSTRUCT");
        return FALSE;
    }
    ReleaseDC(window, paint->hdc);
    return TRUE;
}

HDC WINAPI GetDC(HWND window) {
    if (!window) {
        HDC dc = ppc::gdi::createSurfaceDC(&ppc::display::screen(), POINT{0, 0}, kScreen, ppc::gdi::OwnerMask{});
        if (dc) desktopDCs().push_back(dc);
        return dc;
    }
    const Window* w = checkedWindow(window);
    return w ? makeWindowDC(window, clientScreenRect(*w)) : nullptr;
}

int WINAPI ReleaseDC(HWND window, HDC dc) {
    if (!dc) return 0;
    if (Window* w = findWindow(window); w && releaseFrom(w->dcs, dc)) return 1;
    if (!window) {
        auto& desktop = desktopDCs();
        auto found = std::find(desktop.begin(), desktop.end(), dc);
        if (found != desktop.end()) {
            desktop.erase(found);
            DeleteDC(dc);
            return 1;
        }
    }
    return 0;
}

BOOL WINAPI UpdateWindow(HWND window) {
    const Window* w = checkedWindow(window);
    if (!w) return FALSE;
    if (w->hasUpdate && isShown(*w)) SendMessageW(window, WM_PAINT, 0, 0);
    if (const Window* still = findWindow(window)) {
        for (HWND child : std::vector<HWND>(still->children)) UpdateWindow(child);
    }
    return TRUE;
}
