// The bottom bar: light grey, with the soft input panel's button (a small keyboard) at its far right.
#include <memory>

#include "commctrl/stylus_press.h"
#include "shell/chrome.h"
#include "shell/input_panel.h"
#include "shell/run_state.h"

namespace ppc::shell {

namespace {

constexpr const WCHAR* kBottomBarClass = u"ppcBottomBar";
// The keyboard drawn in the soft input panel's button.
constexpr int kKeyboardWidth = 20;
constexpr int kKeyboardHeight = 12;
constexpr int kSipButton = 0;  // the bar's one pressable target

struct BottomBarState : user::WindowState {
    commctrl::StylusPress press;
};

HWND& bottomBarHandle() {
    return areaState<RunState>().bottomBar;
}

RECT sipButtonRect(const RECT& bar) {
    return RECT{bar.right - kSipButtonWidth, bar.top + 1, bar.right, bar.bottom};
}

bool onSipButton(HWND window, LPARAM position) {
    RECT bar{};
    GetClientRect(window, &bar);
    const RECT button = sipButtonRect(bar);
    const POINT at{static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position))};
    return PtInRect(&button, at) != FALSE;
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

// A window made full screen without a menu bar takes the bar's place too: the bar then steps
// aside while that window is the active one.
void followActiveWindow(HWND bar, HWND active) {
    RECT area{};
    const bool covered = active && IsWindowVisible(active) && GetWindowRect(active, &area) &&
                         area.top <= display::kMenuBarTop && area.bottom >= display::kScreenHeight;
    if (covered == !IsWindowVisible(bar)) {
        InvalidateRect(bar, nullptr, FALSE);
        return;
    }
    ShowWindow(bar, covered ? SW_HIDE : SW_SHOWNA);
}

void paint(HWND window, const BottomBarState& state) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    RECT bar{};
    GetClientRect(window, &bar);
    FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
    const RECT edge{bar.left, bar.top, bar.right, bar.top + 1};
    FillRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));
    const RECT button = sipButtonRect(bar);
    if (state.press.shown() == kSipButton) FillRect(dc, &button, GetSysColorBrush(COLOR_HIGHLIGHT));
    drawKeyboard(dc, button);
    EndPaint(window, &ps);
}

LRESULT CALLBACK bottomBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        user::setWindowState(window, std::make_unique<BottomBarState>());
        return 0;
    }
    auto* state = user::windowStateAs<BottomBarState>(window);
    if (!state) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: paint(window, *state); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN:
            if (onSipButton(window, lParam)) commctrl::startPress(window, state->press, kSipButton);
            return 0;
        case WM_MOUSEMOVE:
            commctrl::movePress(window, state->press, onSipButton(window, lParam) ? kSipButton : -1);
            return 0;
        case WM_LBUTTONUP:
            if (commctrl::endPress(window, state->press) == kSipButton) setInputPanel(!inputPanelIsOn());
            return 0;
        case WM_CAPTURECHANGED: commctrl::losePress(window, state->press, reinterpret_cast<HWND>(lParam)); return 0;
        case LM_CHROMEUPDATE: followActiveWindow(window, reinterpret_cast<HWND>(wParam)); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

HWND createBottomBar() {
    user::registerLayerClass(kBottomBarClass, bottomBarProc);
    bottomBarHandle() = user::createLayerWindow(user::Band::Chrome, 0, kBottomBarClass, u"", WS_POPUP | WS_VISIBLE, 0,
                                                display::kMenuBarTop, display::kScreenWidth, display::kMenuBarHeight,
                                                nullptr, nullptr);
    return bottomBarHandle();
}

HWND bottomBar() {
    // After a run the table may give the old value to another window: only the bar's state proves it.
    const HWND bar = bottomBarHandle();
    return user::windowStateAs<BottomBarState>(bar) ? bar : nullptr;
}

}  // namespace ppc::shell
