// The STATIC class: left, centred or right text, word-wrapped or not, '&' prefixes, and icons.
#include <memory>

#include "controls/control_support.h"
#include "controls/controls.h"
#include "gdi/layer_gdi.h"
#include "user/layer_windows.h"

namespace ppc::controls {

namespace {

struct StaticState : user::WindowState {
    HFONT font = nullptr;  // WM_SETFONT's; null: the system font
    HICON icon = nullptr;  // SS_ICON's; shared, never destroyed here
};

// What of a style's own low word this STATIC lacks: a type other than text (left, centred, right,
// left without wrapping) or an icon, or a flag but SS_NOPREFIX.
DWORD unsupportedStyle(DWORD style) {
    const DWORD type = style & SS_TYPEMASK;
    const bool knownType = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP ||
                           type == SS_ICON;
    return (knownType ? 0 : type) | (style & 0xFFFF & ~static_cast<DWORD>(SS_TYPEMASK | SS_NOPREFIX));
}

DWORD staticType(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & SS_TYPEMASK;
}

UINT textFormat(DWORD style) {
    UINT format = DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
    switch (style & SS_TYPEMASK) {
        case SS_CENTER: return format | DT_CENTER | DT_WORDBREAK;
        case SS_RIGHT: return format | DT_RIGHT | DT_WORDBREAK;
        case SS_LEFTNOWORDWRAP: return format | DT_LEFT;
        default: return format | DT_LEFT | DT_WORDBREAK;
    }
}

// An icon control takes the size of its icon, as on the device.
void fitIcon(HWND window, HICON icon) {
    int width = 0, height = 0;
    if (icon && gdi::iconSize(icon, &width, &height)) {
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The title of an icon control names the icon: 0xFFFF and an ordinal, or a resource name.
HICON iconNamedBy(const CREATESTRUCTW& create) {
    const LPCWSTR name = create.lpszName;
    if (!name || name[0] == 0) return nullptr;
    if (name[0] == 0xFFFF) return LoadIconW(create.hInstance, MAKEINTRESOURCEW(name[1]));
    return LoadIconW(create.hInstance, name);
}

LRESULT onCreate(HWND window, const CREATESTRUCTW& create) {
    if (const DWORD unsupported = unsupportedStyle(static_cast<DWORD>(create.style)))
        return refuseStyle("STATIC", unsupported);
    auto state = std::make_unique<StaticState>();
    if ((static_cast<DWORD>(create.style) & SS_TYPEMASK) == SS_ICON) state->icon = iconNamedBy(create);
    const HICON icon = state->icon;
    user::setWindowState(window, std::move(state));
    fitIcon(window, icon);
    return 0;
}

void onPaint(HWND window, const StaticState& state) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, parentColours(window, WM_CTLCOLORSTATIC, dc));
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    if ((style & SS_TYPEMASK) == SS_ICON) {
        int width = 0, height = 0;
        if (state.icon && gdi::iconSize(state.icon, &width, &height)) {
            DrawIconEx(dc, 0, 0, state.icon, width, height, 0, nullptr, DI_NORMAL);
        }
    } else {
        SetBkMode(dc, TRANSPARENT);
        if (!IsWindowEnabled(window)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        HGDIOBJ previous = SelectObject(dc, fontOrSystem(state.font));
        const std::u16string text = windowText(window);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, textFormat(style));
        SelectObject(dc, previous);
    }
    EndPaint(window, &ps);
}

LRESULT onSetIcon(HWND window, StaticState& state, HICON icon) {
    const HICON previous = state.icon;
    state.icon = icon;
    if (staticType(window) == SS_ICON) fitIcon(window, icon);
    InvalidateRect(window, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(previous);
}

}  // namespace

LRESULT CALLBACK staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return onCreate(window, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
    StaticState* state = user::windowStateAs<StaticState>(window);
    if (!state) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: onPaint(window, *state); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SETFONT:
            state->font = reinterpret_cast<HFONT>(wParam);
            if (lParam) InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(state->font);
        case WM_SETTEXT: {
            const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return result;
        }
        case WM_ENABLE: InvalidateRect(window, nullptr, TRUE); return 0;
        case STM_SETICON: return onSetIcon(window, *state, reinterpret_cast<HICON>(wParam));
        case STM_GETICON: return reinterpret_cast<LRESULT>(state->icon);
        case WM_GETDLGCODE: return DLGC_STATIC;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void registerStaticClass() {
    user::registerLayerClass(u"STATIC", staticWindowProc);
}

}  // namespace ppc::controls
