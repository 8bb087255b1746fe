// The toolbar's layout, painting and stylus handling, and the dispatch of its messages.
#include "commctrl/toolbar.h"

#include <algorithm>

#include "commctrl/toolbar_parts.h"

namespace ppc::commctrl {

namespace {

int textWidth(HDC dc, const std::u16string& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int buttonWidth(HDC dc, const ToolbarState& state, const ToolbarButton& button) {
    if (button.hidden()) return 0;
    if (button.separator()) return kSeparatorWidth;
    if (!button.text.empty()) return std::max(kMinTextButtonWidth, textWidth(dc, button.text) + 2 * kTextButtonPadding);
    const bool listed = button.image >= 0 && static_cast<std::size_t>(button.image) < state.images.size();
    const int imageWidth = listed ? state.images[static_cast<std::size_t>(button.image)].width : state.bitmapSize.cx;
    return imageWidth + 2 * kImageButtonMargin;
}

int buttonAt(const ToolbarState& state, LPARAM position) {
    const POINT at{static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position))};
    for (std::size_t i = 0; i < state.buttons.size(); ++i) {
        if (PtInRect(&state.buttons[i].rect, at)) return static_cast<int>(i);
    }
    return -1;
}

void paintButton(HDC dc, const ToolbarState& state, std::size_t index) {
    const ToolbarButton& button = state.buttons[index];
    if (button.hidden() || button.separator()) return;
    const int at = static_cast<int>(index);
    const bool pressed = state.press.shown() == at || state.droppedDown == at;
    const COLORREF face = pressed ? GetSysColor(COLOR_HIGHLIGHT) : state.background;
    if (pressed) FillRect(dc, &button.rect, GetSysColorBrush(COLOR_HIGHLIGHT));
    const int shift = pressed ? 1 : 0;
    if (button.image >= 0 && static_cast<std::size_t>(button.image) < state.images.size()) {
        const Surface& image = state.images[static_cast<std::size_t>(button.image)];
        const int x = (button.rect.left + button.rect.right - image.width) / 2 + shift;
        const int y = (button.rect.top + button.rect.bottom - image.height) / 2 + shift;
        drawToolbarImage(dc, image, x, y, face, button.enabled());
    }
    if (!button.text.empty()) {
        SetTextColor(dc, pressed ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                 : GetSysColor(button.enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        RECT text = button.rect;
        OffsetRect(&text, shift, shift);
        DrawTextW(dc, button.text.c_str(), static_cast<int>(button.text.size()), &text,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void paint(HWND toolbar, const ToolbarState& state) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(toolbar, &ps);
    RECT client{};
    GetClientRect(toolbar, &client);
    HBRUSH background = CreateSolidBrush(state.background);
    FillRect(dc, &client, background);
    DeleteObject(background);
    const RECT edge{client.left, client.top, client.right, client.top + 1};
    FillRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    for (std::size_t i = 0; i < state.buttons.size(); ++i) paintButton(dc, state, i);
    SelectObject(dc, previous);
    EndPaint(toolbar, &ps);
}

// Taps act only while the window that receives the commands takes input: a toolbar never fires
// behind a modal box or dialog.
bool mayAct(const ToolbarState& state) {
    return !state.notify || IsWindowEnabled(state.notify);
}

void stylusDown(HWND toolbar, ToolbarState& state, LPARAM position) {
    const int index = buttonAt(state, position);
    if (index < 0 || !mayAct(state)) return;
    const ToolbarButton& button = state.buttons[static_cast<std::size_t>(index)];
    if (button.separator() || !button.enabled()) return;
    if ((button.style & TBSTYLE_DROPDOWN) && state.onDropDown) {
        state.droppedDown = index;
        InvalidateRect(toolbar, nullptr, FALSE);
        state.onDropDown(toolbar, static_cast<std::size_t>(index));
        if (ToolbarState* still = toolbarOf(toolbar)) {
            still->droppedDown = -1;
            InvalidateRect(toolbar, nullptr, FALSE);
        }
        return;
    }
    startPress(toolbar, state.press, index);
}

void stylusUp(HWND toolbar, ToolbarState& state) {
    const int index = endPress(toolbar, state.press);
    if (index < 0 || !mayAct(state)) return;
    const ToolbarButton& button = state.buttons[static_cast<std::size_t>(index)];
    if (!button.enabled() || !state.notify) return;
    // Nothing of the state is touched afterwards: the command may destroy the bar.
    SendMessageW(state.notify, WM_COMMAND, MAKEWPARAM(button.command, BN_CLICKED), reinterpret_cast<LPARAM>(toolbar));
}

void collectLabels(const ToolbarState& state, user::LabelTargets* targets) {
    for (const ToolbarButton& button : state.buttons) {
        if (button.text.empty() || button.hidden() || button.separator()) continue;
        targets->items.push_back(user::LabelTarget{button.text, button.rect, button.enabled()});
    }
}

}  // namespace

ToolbarState* toolbarOf(HWND window) {
    return user::windowStateAs<ToolbarState>(window);
}

void layOutToolbar(HWND toolbar, ToolbarState& state) {
    RECT client{};
    GetClientRect(toolbar, &client);
    // The screen's DC only measures here.
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int x = 0;
    for (ToolbarButton& button : state.buttons) {
        const int width = buttonWidth(dc, state, button);
        button.rect = RECT{x, client.top + 1, x + width, client.bottom};
        x += width;
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    InvalidateRect(toolbar, nullptr, FALSE);
}

LRESULT toolbarMessage(HWND toolbar, UINT message, WPARAM wParam, LPARAM lParam) {
    ToolbarState* state = toolbarOf(toolbar);
    if (!state) return DefWindowProcW(toolbar, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: paint(toolbar, *state); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SIZE: layOutToolbar(toolbar, *state); return 0;
        case WM_LBUTTONDOWN: stylusDown(toolbar, *state, lParam); return 0;
        case WM_MOUSEMOVE: movePress(toolbar, state->press, buttonAt(*state, lParam)); return 0;
        case WM_LBUTTONUP: stylusUp(toolbar, *state); return 0;
        case WM_CAPTURECHANGED: losePress(toolbar, state->press, reinterpret_cast<HWND>(lParam)); return 0;
        case LM_COLLECTLABELS: collectLabels(*state, reinterpret_cast<user::LabelTargets*>(lParam)); return 0;
        case TB_ADDBUTTONS: return addButtons(toolbar, *state, wParam, lParam);
        case TB_BUTTONCOUNT: return static_cast<LRESULT>(state->buttons.size());
        case TB_BUTTONSTRUCTSIZE: state->buttonStructSize = static_cast<UINT>(wParam); return 0;
        case TB_ENABLEBUTTON: return enableButton(toolbar, *state, wParam, lParam);
        case TB_ADDBITMAP: return addBitmap(toolbar, *state, wParam, lParam);
        default: return DefWindowProcW(toolbar, message, wParam, lParam);
    }
}

}  // namespace ppc::commctrl
