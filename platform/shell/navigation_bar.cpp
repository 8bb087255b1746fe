// The navigation bar: the active top-level window's title, white on dark blue, at the top.
#include <memory>
#include <string>

#include "shell/chrome.h"
#include "user/layer_windows.h"

namespace ppc::shell {

namespace {

constexpr const WCHAR* kNavigationBarClass = u"ppcNavigationBar";
constexpr int kTitleLeft = 6;

struct NavigationBarState : user::WindowState {
    ~NavigationBarState() override {
        if (titleFont) DeleteObject(titleFont);
    }
    HFONT titleFont = nullptr;
};

HWND& navigationBarHandle() {
    static HWND handle = nullptr;
    return handle;
}

std::u16string activeTitle() {
    const HWND active = GetActiveWindow();
    if (!active) return {};
    std::u16string title(static_cast<std::size_t>(GetWindowTextLengthW(active)) + 1, u'\0');
    title.resize(static_cast<std::size_t>(GetWindowTextW(active, title.data(), static_cast<int>(title.size()))));
    return title;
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
    const std::u16string title = activeTitle();
    RECT text = bar;
    text.left += kTitleLeft;
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    EndPaint(window, &ps);
}

LRESULT CALLBACK navigationBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            auto state = std::make_unique<NavigationBarState>();
            state->titleFont = user::createBoldFont(9);
            user::setWindowState(window, std::move(state));
            return 0;
        }
        case WM_PAINT:
            if (const auto* state = user::windowStateAs<NavigationBarState>(window)) {
                paint(window, *state);
                return 0;
            }
            break;
        case WM_ERASEBKGND: return 1;
        case LM_CHROMEUPDATE: InvalidateRect(window, nullptr, FALSE); return 0;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND createNavigationBar() {
    user::registerLayerClass(kNavigationBarClass, navigationBarProc);
    navigationBarHandle() = user::createLayerWindow(user::Band::Chrome, 0, kNavigationBarClass, u"", WS_POPUP | WS_VISIBLE,
                                                    0, 0, 240, user::kNavigationBarHeight, nullptr, nullptr);
    return navigationBarHandle();
}

HWND navigationBar() {
    return IsWindow(navigationBarHandle()) ? navigationBarHandle() : nullptr;
}

}  // namespace ppc::shell
