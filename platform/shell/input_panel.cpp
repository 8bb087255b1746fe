// The soft input panel's window: its keys drawn and typed, its going up and down, the dialogs it sizes.
#include <aygshell.h>

#include <algorithm>
#include <memory>

#include "commctrl/stylus_press.h"
#include "shell/input_panel.h"
#include "shell/run_state.h"
#include "user/message_queue.h"

namespace ppc::shell {

namespace {

constexpr const WCHAR* kInputPanelClass = u"ppcInputPanel";

struct InputPanelState : user::WindowState {
    commctrl::StylusPress press;  // its target is an index into panelKeys()
    bool shift = false;           // the next letter is a capital
    std::vector<HWND> followers;  // SHIDIF_SIZEDLG dialogs
};

HWND& panelHandle() {
    return areaState<RunState>().inputPanel;
}

InputPanelState* panelState() {
    return user::windowStateAs<InputPanelState>(panelHandle());
}

int keyIndexAt(LPARAM position) {
    const POINT at{static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position))};
    const PanelKey* key = panelKeyAt(at);
    return key ? static_cast<int>(key - panelKeys().data()) : -1;
}

void drawLines(HDC dc, std::initializer_list<POINT> points) {
    Polyline(dc, points.begin(), static_cast<int>(points.size()));
}

// The keys that type no letter show a sign drawn with lines, whatever the font holds.
void drawSign(HDC dc, const PanelKey& key) {
    const int x = (key.rect.left + key.rect.right) / 2;
    const int y = (key.rect.top + key.rect.bottom + 1) / 2;
    switch (key.kind) {
        case PanelKey::Kind::Backspace:
            drawLines(dc, {{x + 8, y}, {x - 8, y}});
            drawLines(dc, {{x - 4, y - 4}, {x - 8, y}, {x - 4, y + 4}});
            break;
        case PanelKey::Kind::Enter:
            drawLines(dc, {{x + 8, y - 5}, {x + 8, y}, {x - 8, y}});
            drawLines(dc, {{x - 4, y - 4}, {x - 8, y}, {x - 4, y + 4}});
            break;
        case PanelKey::Kind::Shift:
            drawLines(dc, {{x - 3, y + 5},
                           {x - 3, y + 1},
                           {x - 6, y + 1},
                           {x, y - 5},
                           {x + 6, y + 1},
                           {x + 3, y + 1},
                           {x + 3, y + 5},
                           {x - 3, y + 5}});
            break;
        case PanelKey::Kind::Character:
            drawLines(dc, {{x - 10, y + 1}, {x - 10, y + 4}, {x + 10, y + 4}, {x + 10, y + 1}});
            break;
    }
}

// White keys with black signs on a grey grid; a key under the stylus (and shift while it holds)
// black with white signs.
void paintKey(HDC dc, const InputPanelState& state, std::size_t index) {
    const PanelKey& key = panelKeys()[index];
    const bool dark = state.press.shown() == static_cast<int>(index) ||
                      (key.kind == PanelKey::Kind::Shift && state.shift);
    const RECT face{key.rect.left + 1, key.rect.top + 1, key.rect.right, key.rect.bottom};
    FillRect(dc, &face, GetSysColorBrush(dark ? COLOR_WINDOWFRAME : COLOR_WINDOW));
    if (key.kind == PanelKey::Kind::Character && key.character != u' ') {
        const char16_t shown = state.shift ? shiftedCharacter(key.character) : key.character;
        SetTextColor(dc, GetSysColor(dark ? COLOR_WINDOW : COLOR_WINDOWTEXT));
        RECT text = face;
        DrawTextW(dc, &shown, 1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    HGDIOBJ previous = SelectObject(dc, GetStockObject(dark ? WHITE_PEN : BLACK_PEN));
    drawSign(dc, key);
    SelectObject(dc, previous);
}

void paint(HWND window, const InputPanelState& state) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    RECT panel{};
    GetClientRect(window, &panel);
    FillRect(dc, &panel, GetSysColorBrush(COLOR_BTNSHADOW));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    for (std::size_t i = 0; i < panelKeys().size(); ++i) paintKey(dc, state, i);
    SelectObject(dc, previous);
    EndPaint(window, &ps);
}

// Where typing goes: the focus, as a real keyboard's would, or the active window without one.
HWND typingTarget() {
    const HWND focus = GetFocus();
    return focus ? focus : GetActiveWindow();
}

void typeKey(HWND window, InputPanelState& state, const PanelKey& key) {
    const HWND target = typingTarget();
    switch (key.kind) {
        case PanelKey::Kind::Shift:
            state.shift = !state.shift;
            InvalidateRect(window, nullptr, FALSE);
            return;
        case PanelKey::Kind::Character:
            if (target)
                user::postInput(target, WM_CHAR, state.shift ? shiftedCharacter(key.character) : key.character, 1);
            if (state.shift) {
                state.shift = false;
                InvalidateRect(window, nullptr, FALSE);
            }
            return;
        case PanelKey::Kind::Backspace:
        case PanelKey::Kind::Enter: {
            if (!target) return;
            // A key down and up, as the hardware's: TranslateMessage makes the character between them.
            const WPARAM virtualKey = key.kind == PanelKey::Kind::Enter ? VK_RETURN : VK_BACK;
            user::postInput(target, WM_KEYDOWN, virtualKey, 1);
            user::postInput(target, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u));
            return;
        }
    }
}

LRESULT CALLBACK inputPanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        user::setWindowState(window, std::make_unique<InputPanelState>());
        return 0;
    }
    auto* state = user::windowStateAs<InputPanelState>(window);
    if (!state) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: paint(window, *state); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN:
            if (const int key = keyIndexAt(lParam); key >= 0) commctrl::startPress(window, state->press, key);
            return 0;
        case WM_MOUSEMOVE: commctrl::movePress(window, state->press, keyIndexAt(lParam)); return 0;
        case WM_LBUTTONUP:
            if (const int key = commctrl::endPress(window, state->press); key >= 0) {
                typeKey(window, *state, panelKeys()[static_cast<std::size_t>(key)]);
            }
            return 0;
        case WM_CAPTURECHANGED: commctrl::losePress(window, state->press, reinterpret_cast<HWND>(lParam)); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void sizeFollowers(InputPanelState& state) {
    auto& followers = state.followers;
    followers.erase(std::remove_if(followers.begin(), followers.end(), [](HWND d) { return !IsWindow(d); }),
                    followers.end());
    const RECT area = visibleDesktop();
    for (HWND dialog : std::vector<HWND>(followers)) {
        if (IsWindow(dialog)) {
            SetWindowPos(dialog, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

// As on the device, every top-level window hears that the panel moved.
void announceChange(HWND panel) {
    std::vector<HWND> windows;
    for (HWND w = GetWindow(panel, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) windows.push_back(w);
    for (HWND w : windows) {
        if (w != panel && IsWindow(w)) SendMessageW(w, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
    }
}

}  // namespace

HWND createInputPanel() {
    if (panelState()) return panelHandle();
    user::registerLayerClass(kInputPanelClass, inputPanelProc);
    panelHandle() = user::createLayerWindow(
        user::Band::Chrome, 0, kInputPanelClass, u"", WS_POPUP, kInputPanelRect.left, kInputPanelRect.top,
        kInputPanelRect.right - kInputPanelRect.left, kInputPanelRect.bottom - kInputPanelRect.top, nullptr, nullptr);
    return panelState() ? panelHandle() : nullptr;
}

bool inputPanelIsOn() {
    return panelState() && IsWindowVisible(panelHandle());
}

bool setInputPanel(bool on) {
    const HWND panel = createInputPanel();
    if (!panel) return false;
    if (inputPanelIsOn() == on) return true;
    ShowWindow(panel, on ? SW_SHOWNA : SW_HIDE);
    if (InputPanelState* state = panelState()) {
        state->shift = false;
        sizeFollowers(*state);
    }
    announceChange(panel);
    return true;
}

RECT visibleDesktop() {
    RECT area = kWorkArea;
    if (inputPanelIsOn()) area.bottom = kInputPanelRect.top;
    return area;
}

bool followInputPanel(HWND dialog, bool follow) {
    if (!createInputPanel()) return false;
    InputPanelState* state = panelState();
    auto& followers = state->followers;
    followers.erase(std::remove(followers.begin(), followers.end(), dialog), followers.end());
    if (follow) {
        followers.push_back(dialog);
        sizeFollowers(*state);
    }
    return true;
}

}  // namespace ppc::shell
