// The navigation bar: the active top-level window's title, white on dark blue, and its "ok" button.
#include <memory>
#include <string>

#include "commctrl/stylus_press.h"
#include "shell/chrome.h"
#include "shell/run_state.h"

namespace ppc::shell {

namespace {

constexpr const WCHAR* kNavigationBarClass = u"ppcNavigationBar";
constexpr const WCHAR* kOkLabel = u"ok";
constexpr int kTitleLeft = 6;
constexpr int kTitleGap = 4;
constexpr int kOkButton = 0;  // the bar's one pressable target

struct NavigationBarState : user::WindowState {
    ~NavigationBarState() override {
        if (titleFont) DeleteObject(titleFont);
    }
    HFONT titleFont = nullptr;
    commctrl::StylusPress press;
};

HWND& navigationBarHandle() {
    return areaState<RunState>().navigationBar;
}

std::u16string activeTitle() {
    const HWND active = GetActiveWindow();
    if (!active) return {};
    std::u16string title(static_cast<std::size_t>(GetWindowTextLengthW(active)) + 1, u'\0');
    title.resize(static_cast<std::size_t>(GetWindowTextW(active, title.data(), static_cast<int>(title.size()))));
    return title;
}

// The window the "ok" button would send IDOK to: the active one, when it asked for the button.
HWND okTarget() {
    const HWND active = GetActiveWindow();
    if (!active) return nullptr;
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(active, GWL_EXSTYLE));
    return (exStyle & static_cast<DWORD>(WS_EX_CAPTIONOKBTN)) ? active : nullptr;
}

bool onOkButton(LPARAM position) {
    const POINT at{static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position))};
    return PtInRect(&kOkButtonRect, at) != FALSE;
}

// White frame and "ok" on the bar's blue; white face and blue text while pressed.
void paintOkButton(HDC dc, bool pressed) {
    const COLORREF bar = GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF white = GetSysColor(COLOR_CAPTIONTEXT);
    FillRect(dc, &kOkButtonRect, GetSysColorBrush(COLOR_CAPTIONTEXT));
    if (!pressed) {
        RECT face = kOkButtonRect;
        InflateRect(&face, -1, -1);
        FillRect(dc, &face, GetSysColorBrush(COLOR_ACTIVECAPTION));
    }
    SetTextColor(dc, pressed ? bar : white);
    RECT text = kOkButtonRect;
    DrawTextW(dc, kOkLabel, 2, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void paint(HWND window, const NavigationBarState& state) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    RECT bar{};
    GetClientRect(window, &bar);
    FillRect(dc, &bar, GetSysColorBrush(COLOR_ACTIVECAPTION));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    HGDIOBJ previous = SelectObject(dc, state.titleFont ? state.titleFont : GetStockObject(SYSTEM_FONT));
    const bool withOk = okTarget() != nullptr;
    const std::u16string title = activeTitle();
    RECT text = bar;
    text.left += kTitleLeft;
    text.right = (withOk ? kOkButtonRect.left : bar.right) - kTitleGap;
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (withOk) paintOkButton(dc, state.press.shown() == kOkButton);
    SelectObject(dc, previous);
    EndPaint(window, &ps);
}

void stylusDown(HWND window, NavigationBarState& state, LPARAM position) {
    if (okTarget() && onOkButton(position)) commctrl::startPress(window, state.press, kOkButton);
}

void stylusUp(HWND window, NavigationBarState& state) {
    if (commctrl::endPress(window, state.press) != kOkButton) return;
    // Posted, as the button's click would reach a dialog: the dialog may end at once.
    if (const HWND dialog = okTarget()) {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(window));
    }
}

void collectLabels(user::LabelTargets* targets) {
    if (okTarget()) targets->items.push_back(user::LabelTarget{kOkLabel, kOkButtonRect, true});
}

LRESULT CALLBACK navigationBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        auto state = std::make_unique<NavigationBarState>();
        state->titleFont = user::createBoldFont(9);
        user::setWindowState(window, std::move(state));
        return 0;
    }
    auto* state = user::windowStateAs<NavigationBarState>(window);
    if (!state) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: paint(window, *state); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: stylusDown(window, *state, lParam); return 0;
        case WM_MOUSEMOVE: commctrl::movePress(window, state->press, onOkButton(lParam) ? kOkButton : -1); return 0;
        case WM_LBUTTONUP: stylusUp(window, *state); return 0;
        case WM_CAPTURECHANGED: commctrl::losePress(window, state->press, reinterpret_cast<HWND>(lParam)); return 0;
        case LM_COLLECTLABELS: collectLabels(reinterpret_cast<user::LabelTargets*>(lParam)); return 0;
        case LM_CHROMEUPDATE: InvalidateRect(window, nullptr, FALSE); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

HWND createNavigationBar() {
    user::registerLayerClass(kNavigationBarClass, navigationBarProc);
    navigationBarHandle() = user::createLayerWindow(user::Band::Chrome, 0, kNavigationBarClass, u"",
                                                    WS_POPUP | WS_VISIBLE, 0, 0, display::kScreenWidth,
                                                    display::kNavigationBarHeight, nullptr, nullptr);
    return navigationBarHandle();
}

HWND navigationBar() {
    // After a run the table may give the old value to another window: only the bar's state proves it.
    const HWND bar = navigationBarHandle();
    return user::windowStateAs<NavigationBarState>(bar) ? bar : nullptr;
}

}  // namespace ppc::shell
