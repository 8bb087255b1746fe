// CreateWindowExW: a new window, its creation messages, and which window is the program's main one.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/utf.h"
#include "display/device_geometry.h"
#include "kernel/failure.h"
#include "kernel/fault_point.h"
#include "user/run_state.h"
#include "user/window_class.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

CreationState& creation() {
    return areaState<RunState>().creation;
}

struct Placement {
    int x, y, width, height;
};

Placement resolvePlacement(bool child, int x, int y, int width, int height) {
    if (child) {
        auto orZero = [](int v) { return v == CW_USEDEFAULT ? 0 : v; };
        return Placement{orZero(x), orZero(y), std::max(0, orZero(width)), std::max(0, orZero(height))};
    }
    // A top-level window of default placement fills the work area, as on the device.
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = display::kWorkAreaTop;
    } else if (y == CW_USEDEFAULT) {
        y = display::kWorkAreaTop;
    }
    if (width == CW_USEDEFAULT) {
        width = display::kScreenWidth;
        height = display::kWorkAreaHeight;
    } else if (height == CW_USEDEFAULT) {
        height = display::kWorkAreaHeight;
    }
    return Placement{x, y, std::max(0, width), std::max(0, height)};
}

// The extended styles a window may have here; any other asks for what this layer's windows do not
// do (an edge, a help button, ...), and CreateWindowExW refuses it as the controls refuse theirs.
constexpr DWORD kKnownExStyles = WS_EX_TOPMOST |       // above the other top-level windows
                                 WS_EX_NOACTIVATE |    // never made the active window
                                 WS_EX_CAPTIONOKBTN |  // the navigation bar's "ok" while it is active
                                 // The About box's. A tool window differs by a shorter title bar and
                                 // by its absence from the taskbar; here no window draws a title bar
                                 // of its own (the navigation bar shows the title) and there is no
                                 // taskbar, so it changes nothing.
                                 WS_EX_TOOLWINDOW;

[[gnu::cold]] HWND refuseExStyle(DWORD unsupported) {
    char reason[80] = "";
    if (trace::anyOn()) {
        std::snprintf(reason, sizeof reason, "extended style 0x%08X, which this layer's windows do not do",
                      static_cast<unsigned>(unsupported));
    }
    return kernel::failWith(ERROR_NOT_SUPPORTED, HWND{nullptr}, reason, trace::Site{"CreateWindowExW"});
}

POINT clientOriginInParent(const Window& w) {
    const int frame = frameWidth(w);
    return POINT{w.rect.left + frame, w.rect.top + frame};
}

}  // namespace

HWND mainWindow() {
    return findWindow(creation().main) ? creation().main : nullptr;
}

bool postCloseToMainWindow() {
    const HWND main = mainWindow();
    if (!main) return false;
    CreationState& c = creation();
    if (c.mainBeingCreated) {
        c.closeWhenCreated = true;
        return true;
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    return true;
}

HWND createLayerWindow(Band band, DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width,
                       int height, HWND owner, LPVOID parameter) {
    creation().nextBand = band;
    HWND window = CreateWindowExW(exStyle, className, title, style & ~static_cast<DWORD>(WS_CHILD), x, y, width, height,
                                  owner, nullptr, nullptr, parameter);
    creation().nextBand.reset();
    return window;
}

}  // namespace ppc::user

using namespace ppc::user;

HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter) {
    const std::optional<Band> layerBand = creation().nextBand;
    creation().nextBand.reset();
    Window* parentWindow = findWindow(parent);
    // The layer's own windows (chrome, menus, boxes and their buttons) are not the program's
    // calls: a fault meant for the program must not reach them.
    const Window* parentTop = findWindow(topLevelOf(parent));
    const bool layerCall = layerBand.has_value() || (parentTop && parentTop->layerWindow);
    if (!layerCall && ppc::kernel::failNow("CreateWindowExW")) return nullptr;
    if (exStyle & ~kKnownExStyles) return refuseExStyle(exStyle & ~kKnownExStyles);
    auto windowClass = findClass(className);
    if (!windowClass) return nullptr;
    if (parent && !checkedWindow(parent)) return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    if (child && !parentWindow) {
        ppc::kernel::refuse(ERROR_TLW_WITH_WSCHILD, "WS_CHILD without a parent");
        return nullptr;
    }

    const Placement place = resolvePlacement(child, x, y, width, height);
    auto object = std::make_unique<Window>();
    object->windowClass = windowClass;
    object->procedure = windowClass->procedure;
    object->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    object->exStyle = exStyle;
    object->rect = RECT{place.x, place.y, place.x + place.width, place.y + place.height};
    object->text = windowName ? std::u16string(windowName, ppc::length16(windowName)) : std::u16string();
    object->instance = instance;
    object->extraBytes.assign(static_cast<std::size_t>(windowClass->windowExtra), 0);
    if (child) {
        object->parent = parent;
        object->id = static_cast<LONG>(reinterpret_cast<LONG_PTR>(menu));
    } else {
        object->owner = parentWindow ? topLevelOf(parent) : nullptr;
        object->band = layerBand ? *layerBand : (exStyle & WS_EX_TOPMOST) ? Band::Topmost : Band::Normal;
        object->layerWindow = layerBand.has_value();
    }
    Window* w = addWindow(std::move(object));
    if (!w) {
        ppc::kernel::refuse(ERROR_NOT_ENOUGH_MEMORY, "the handle table is full");
        return nullptr;
    }
    const HWND window = w->handle;
    if (child) {
        parentWindow->children.push_back(window);
    } else {
        insertTopLevel(window);
    }
    CreationState& c = creation();
    const bool becomesMain = !child && !w->layerWindow && !c.mainChosen;
    if (becomesMain) {
        c.main = window;
        c.mainChosen = true;
    }

    CREATESTRUCTW create{};
    create.lpCreateParams = parameter;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.cy = place.height;
    create.cx = place.width;
    create.y = place.y;
    create.x = place.x;
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    if (becomesMain) c.mainBeingCreated = true;
    const LRESULT created = SendMessageW(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
    if (created == -1 && findWindow(window)) DestroyWindow(window);
    if (!findWindow(window)) {
        if (becomesMain) c = CreationState{};
        return nullptr;
    }
    if (becomesMain) {
        c.mainBeingCreated = false;
        if (std::exchange(c.closeWhenCreated, false)) PostMessageW(window, WM_CLOSE, 0, 0);
    }

    const SIZE size = clientSize(*findWindow(window));
    SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.cx, size.cy));
    if (const Window* moved = findWindow(window)) {
        const POINT origin = child ? clientOriginInParent(*moved) : clientScreenOrigin(*moved);
        SendMessageW(window, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    if ((style & WS_VISIBLE) && findWindow(window)) ShowWindow(window, SW_SHOW);
    return findWindow(window) ? window : nullptr;
}
