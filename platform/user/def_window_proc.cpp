// DefWindowProcW: what a window does with the messages its procedure leaves to the system.
#include <algorithm>

#include "core/utf.h"
#include "user/activation.h"
#include "user/window_class.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

// A class background may name a system colour as its index + 1, as the platform allows.
HBRUSH backgroundBrush(HBRUSH classBrush) {
    const auto value = reinterpret_cast<ULONG_PTR>(classBrush);
    if (value > 0 && value <= COLOR_STATICTEXT + 1) return GetSysColorBrush(static_cast<int>(value) - 1);
    return classBrush;
}

LRESULT eraseBackground(HWND window, HDC dc) {
    const Window* w = findWindow(window);
    if (!w || !w->windowClass->background) return 0;
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, backgroundBrush(w->windowClass->background));
    return 1;
}

LRESULT setText(HWND window, LPCWSTR text) {
    Window* w = findWindow(window);
    if (!w) return FALSE;
    w->text = text ? std::u16string(text, length16(text)) : std::u16string();
    if (activeWindow() == window) notifyChrome();
    return TRUE;
}

LRESULT getText(HWND window, WPARAM capacity, LPWSTR buffer) {
    const Window* w = findWindow(window);
    if (!w || !buffer || capacity == 0) return 0;
    const std::size_t count = std::min<std::size_t>(w->text.size(), capacity - 1);
    std::copy_n(w->text.data(), count, buffer);
    buffer[count] = 0;
    return static_cast<LRESULT>(count);
}

LRESULT controlColors(HDC dc) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

}  // namespace

}  // namespace ppc::user

using namespace ppc::user;

LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!checkedWindow(window)) return 0;
    switch (message) {
        case WM_ERASEBKGND: return eraseBackground(window, reinterpret_cast<HDC>(wParam));
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_SETTEXT: return setText(window, reinterpret_cast<LPCWSTR>(lParam));
        case WM_GETTEXT: return getText(window, wParam, reinterpret_cast<LPWSTR>(lParam));
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(findWindow(window)->text.size());
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) SetFocus(window);
            return 0;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: return controlColors(reinterpret_cast<HDC>(wParam));
        default: return 0;
    }
}
