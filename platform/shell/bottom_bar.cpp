// The bottom bar: light grey, with the soft input panel's button (a small keyboard) at its far right.
#include "shell/chrome.h"
#include "user/layer_windows.h"

namespace ppc::shell {

namespace {

constexpr const WCHAR* kBottomBarClass = u"ppcBottomBar";
// The soft input panel's button: its place at the right end of the bar, and the keyboard in it.
constexpr int kSipButtonWidth = 32;
constexpr int kKeyboardWidth = 20;
constexpr int kKeyboardHeight = 12;

HWND& bottomBarHandle() {
    static HWND handle = nullptr;
    return handle;
}

RECT sipButtonRect(const RECT& bar) {
    return RECT{bar.right - kSipButtonWidth, bar.top, bar.right, bar.bottom};
}

void drawKeyboard(HDC dc, const RECT& button) {
    const int left = (button.left + button.right - kKeyboardWidth) / 2;
    const int top = (button.top + button.bottom - kKeyboardHeight) / 2;
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, left, top, left + kKeyboardWidth, top + kKeyboardHeight);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    HBRUSH keys = GetSysColorBrush(COLOR_WINDOWFRAME);
    for (int row = 0; row < 2; ++row) {
        for (int x = left + 2 + row; x + 2 <= left + kKeyboardWidth - 2; x += 3) {
            const RECT key{x, top + 2 + 3 * row, x + 2, top + 4 + 3 * row};
            FillRect(dc, &key, keys);
        }
    }
    const RECT space{left + 5, top + kKeyboardHeight - 4, left + kKeyboardWidth - 5, top + kKeyboardHeight - 2};
    FillRect(dc, &space, keys);
}

void paint(HWND window) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    RECT bar{};
    GetClientRect(window, &bar);
    FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
    const RECT edge{bar.left, bar.top, bar.right, bar.top + 1};
    FillRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));
    drawKeyboard(dc, sipButtonRect(bar));
    EndPaint(window, &ps);
}

LRESULT CALLBACK bottomBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: paint(window); return 0;
        case WM_ERASEBKGND: return 1;
        case LM_CHROMEUPDATE: InvalidateRect(window, nullptr, FALSE); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

HWND createBottomBar() {
    user::registerLayerClass(kBottomBarClass, bottomBarProc);
    bottomBarHandle() = user::createLayerWindow(user::Band::Chrome, 0, kBottomBarClass, u"", WS_POPUP | WS_VISIBLE, 0,
                                                320 - user::kMenuBarHeight, 240, user::kMenuBarHeight, nullptr, nullptr);
    return bottomBarHandle();
}

HWND bottomBar() {
    return IsWindow(bottomBarHandle()) ? bottomBarHandle() : nullptr;
}

}  // namespace ppc::shell
