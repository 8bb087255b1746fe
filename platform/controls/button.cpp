// The BUTTON class: push buttons (BS_PUSHBUTTON, BS_DEFPUSHBUTTON) and check boxes (BS_CHECKBOX, BS_AUTOCHECKBOX).
#include <algorithm>
#include <memory>
#include <string>

#include "controls/control_support.h"
#include "controls/controls.h"
#include "user/layer_windows.h"

namespace ppc::controls {

namespace {

// A check box's square, at 96 dpi, and the room between it and its text.
constexpr int kBoxSize = 13;
constexpr int kBoxTextGap = 4;

struct ButtonState : user::WindowState {
    bool pushed = false;    // drawn pressed
    bool tracking = false;  // the stylus went down on it and has not come up
    WPARAM check = BST_UNCHECKED;
    HFONT font = nullptr;  // WM_SETFONT's; null: the system font
};

// What of a style's own low word this BUTTON lacks: a type other than these four (radio buttons,
// three-state boxes, group boxes, owner-drawn buttons) or a flag but BS_LEFTTEXT.
DWORD unsupportedStyle(DWORD style) {
    const DWORD type = style & BS_TYPEMASK;
    const bool knownType = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_CHECKBOX ||
                           type == BS_AUTOCHECKBOX;
    return (knownType ? 0 : type) | (style & 0xFFFF & ~static_cast<DWORD>(BS_TYPEMASK | BS_LEFTTEXT));
}

DWORD buttonType(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & BS_TYPEMASK;
}

void notifyClicked(HWND window) {
    notifyParent(window, BN_CLICKED);
}

void setPushed(HWND window, ButtonState& state, bool pushed) {
    if (state.pushed == pushed) return;
    state.pushed = pushed;
    InvalidateRect(window, nullptr, FALSE);
}

void setCheck(HWND window, ButtonState& state, WPARAM check) {
    if (state.check == check) return;
    state.check = check;
    InvalidateRect(window, nullptr, FALSE);
}

// What a tap, space or BM_CLICK does: an automatic box toggles itself, and the parent is told.
void click(HWND window, ButtonState& state) {
    if (buttonType(window) == BS_AUTOCHECKBOX)
        setCheck(window, state, state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    notifyClicked(window);
}

// A dotted rectangle just inside the face: where the keyboard's Enter or space would act.
void drawFocusDots(HDC dc, const RECT& r) {
    const COLORREF dot = GetSysColor(COLOR_BTNSHADOW);
    for (LONG x = r.left; x < r.right; x += 2) {
        SetPixel(dc, x, r.top, dot);
        SetPixel(dc, x, r.bottom - 1, dot);
    }
    for (LONG y = r.top; y < r.bottom; y += 2) {
        SetPixel(dc, r.left, y, dot);
        SetPixel(dc, r.right - 1, y, dot);
    }
}

// White face, black frame (two pixels for the default button), black text; inverted while pushed.
void paintPushButton(HWND window, const ButtonState& state) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    RECT r{};
    GetClientRect(window, &r);
    const bool isDefault = buttonType(window) == BS_DEFPUSHBUTTON;
    const bool enabled = IsWindowEnabled(window) != FALSE;
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    RECT face = r;
    const int frame = isDefault ? 2 : 1;
    InflateRect(&face, -frame, -frame);
    FillRect(dc, &face, GetSysColorBrush(state.pushed ? COLOR_WINDOWFRAME : COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, !enabled       ? GetSysColor(COLOR_GRAYTEXT)
                     : state.pushed ? GetSysColor(COLOR_WINDOW)
                                    : GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ previous = SelectObject(dc, fontOrSystem(state.font));
    const std::u16string text = windowText(window);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, previous);
    if (GetFocus() == window && !state.pushed) {
        RECT focus = face;
        InflateRect(&focus, -2, -2);
        drawFocusDots(dc, focus);
    }
    EndPaint(window, &ps);
}

bool textOnTheLeft(HWND window) {
    return (GetWindowLongW(window, GWL_STYLE) & BS_LEFTTEXT) != 0;
}

// The box's square, left of the text (right of it with BS_LEFTTEXT), centred in the height.
RECT boxRect(HWND window, const RECT& client) {
    const LONG left = textOnTheLeft(window) ? client.right - kBoxSize : 0;
    const LONG top = (client.bottom - kBoxSize) / 2;
    return RECT{left, top, left + kBoxSize, top + kBoxSize};
}

void drawCheckMark(HDC dc, const RECT& box, COLORREF colour) {
    // Two pixels thick: a short stroke down to the right, then a long one up to the right.
    const POINT stroke[] = {{box.left + 3, box.top + 5}, {box.left + 5, box.top + 7}, {box.left + 9, box.top + 3}};
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ previous = SelectObject(dc, pen);
    for (int row = 0; row < 3; ++row) {
        POINT line[3];
        for (int i = 0; i < 3; ++i) line[i] = POINT{stroke[i].x, stroke[i].y + row};
        Polyline(dc, line, 3);
    }
    SelectObject(dc, previous);
    DeleteObject(pen);
}

// A framed square, ticked when checked, grey while pushed; the text beside it, the focus around it.
void paintCheckBox(HWND window, const ButtonState& state) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, parentColours(window, WM_CTLCOLORSTATIC, dc));
    const bool enabled = IsWindowEnabled(window) != FALSE;
    const COLORREF ink = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    const RECT box = boxRect(window, client);
    HBRUSH frame = CreateSolidBrush(ink);
    FillRect(dc, &box, frame);
    DeleteObject(frame);
    RECT inside = box;
    InflateRect(&inside, -1, -1);
    FillRect(dc, &inside, GetSysColorBrush(state.pushed ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state.check == BST_CHECKED) drawCheckMark(dc, box, ink);

    const bool leftText = textOnTheLeft(window);
    RECT text{leftText ? 0 : box.right + kBoxTextGap, client.top, leftText ? box.left - kBoxTextGap : client.right,
              client.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    HGDIOBJ previous = SelectObject(dc, fontOrSystem(state.font));
    const std::u16string label = windowText(window);
    RECT measured = text;
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &measured, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, previous);
    if (GetFocus() == window && !label.empty()) {
        const LONG height = measured.bottom - measured.top;
        RECT focus{text.left - 1, (client.bottom - height) / 2 - 1, std::min(measured.right, text.right) + 1,
                   (client.bottom - height) / 2 + height + 1};
        drawFocusDots(dc, focus);
    }
    EndPaint(window, &ps);
}

bool inside(HWND window, LPARAM position) {
    RECT r{};
    GetClientRect(window, &r);
    const POINT p{static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position))};
    return PtInRect(&r, p) != FALSE;
}

// The stylus and the space bar, alike for every kind of button; `clicked` says what a click does.
LRESULT pressMessage(HWND window, ButtonState& state, UINT message, WPARAM wParam, LPARAM lParam,
                     void (*clicked)(HWND, ButtonState&), bool* handled) {
    *handled = true;
    switch (message) {
        case WM_LBUTTONDOWN:
            SetFocus(window);
            SetCapture(window);
            state.tracking = true;
            setPushed(window, state, true);
            return 0;
        case WM_MOUSEMOVE:
            if (state.tracking) setPushed(window, state, inside(window, lParam));
            return 0;
        case WM_LBUTTONUP: {
            if (!state.tracking) return 0;
            const bool wasPushed = state.pushed;
            state.tracking = false;
            setPushed(window, state, false);
            if (GetCapture() == window) ReleaseCapture();
            if (wasPushed) clicked(window, state);
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (state.tracking && reinterpret_cast<HWND>(lParam) != window) {
                state.tracking = false;
                setPushed(window, state, false);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE) setPushed(window, state, true);
            return 0;
        case WM_KEYUP:
            if (wParam == VK_SPACE && state.pushed) {
                setPushed(window, state, false);
                clicked(window, state);
            }
            return 0;
        case BM_CLICK: clicked(window, state); return 0;
        case BM_GETSTATE:
            return static_cast<LRESULT>(state.check) | (state.pushed ? BST_PUSHED : 0) |
                   (GetFocus() == window ? BST_FOCUS : 0);
        case BM_SETSTATE: setPushed(window, state, wParam != 0); return 0;
        case LM_COLLECTLABELS: {
            RECT r{};
            GetClientRect(window, &r);
            reinterpret_cast<user::LabelTargets*>(lParam)->items.push_back(
                user::LabelTarget{user::labelAsShown(windowText(window)), r, IsWindowEnabled(window) != FALSE});
            return 0;
        }
        default: *handled = false; return 0;
    }
}

LRESULT pushButtonMessage(HWND window, ButtonState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    const LRESULT pressed = pressMessage(
        window, state, message, wParam, lParam, [](HWND button, ButtonState&) { notifyClicked(button); }, &handled);
    if (handled) return pressed;
    switch (message) {
        case WM_PAINT: paintPushButton(window, state); return 0;
        case WM_ERASEBKGND: return 1;
        case BM_SETSTYLE: {
            const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
            SetWindowLongW(window, GWL_STYLE,
                           static_cast<LONG>((style & ~static_cast<DWORD>(BS_TYPEMASK)) | (wParam & BS_TYPEMASK)));
            if (lParam) InvalidateRect(window, nullptr, FALSE);
            return 0;
        }
        case WM_GETDLGCODE:
            return DLGC_BUTTON | (buttonType(window) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT checkBoxMessage(HWND window, ButtonState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    const LRESULT pressed = pressMessage(window, state, message, wParam, lParam, click, &handled);
    if (handled) return pressed;
    switch (message) {
        case WM_PAINT: paintCheckBox(window, state); return 0;
        case WM_ERASEBKGND: return 1;
        // A space typed with no key press before it (a soft keyboard's) is a press too.
        case WM_CHAR:
            if (wParam == u' ' && !state.pushed) click(window, state);
            return 0;
        case BM_GETCHECK: return static_cast<LRESULT>(state.check);
        case BM_SETCHECK: setCheck(window, state, wParam == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED); return 0;
        case WM_GETDLGCODE: return DLGC_BUTTON;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

// What every kind of button does alike: its state, its font, and redrawing when it changes.
LRESULT commonMessage(HWND window, ButtonState& state, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = true;
    switch (message) {
        case WM_SETFONT:
            state.font = reinterpret_cast<HFONT>(wParam);
            if (lParam) InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(state.font);
        case WM_SETTEXT: {
            const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return result;
        }
        case WM_ENABLE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS: InvalidateRect(window, nullptr, TRUE); return 0;
        default: *handled = false; return 0;
    }
}

}  // namespace

LRESULT CALLBACK buttonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const auto style = static_cast<DWORD>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->style);
        if (const DWORD unsupported = unsupportedStyle(style)) return refuseStyle("BUTTON", unsupported);
        user::setWindowState(window, std::make_unique<ButtonState>());
        return 0;
    }
    ButtonState* state = user::windowStateAs<ButtonState>(window);
    if (!state) return DefWindowProcW(window, message, wParam, lParam);
    bool handled = false;
    const LRESULT common = commonMessage(window, *state, message, wParam, lParam, &handled);
    if (handled) return common;
    switch (buttonType(window)) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON: return pushButtonMessage(window, *state, message, wParam, lParam);
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX: return checkBoxMessage(window, *state, message, wParam, lParam);
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void registerButtonClass() {
    user::registerLayerClass(u"BUTTON", buttonWindowProc);
}

}  // namespace ppc::controls
