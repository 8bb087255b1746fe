// The BUTTON class: push buttons (BS_PUSHBUTTON, BS_DEFPUSHBUTTON) in the device's plain look.
#include <string>

#include "controls/controls.h"
#include "user/layer_windows.h"

namespace ppc::controls {

namespace {

struct ButtonState : user::WindowState {
    bool pushed = false;    // drawn pressed
    bool tracking = false;  // the stylus went down on it and has not come up
    HFONT font = nullptr;   // WM_SETFONT's; null: the system font
};

DWORD buttonType(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & BS_TYPEMASK;
}

std::u16string textOf(HWND window) {
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void notifyClicked(HWND window) {
    const int id = static_cast<int>(GetWindowLongW(window, GWL_ID));
    SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(window));
}

void setPushed(HWND window, ButtonState& state, bool pushed) {
    if (state.pushed == pushed) return;
    state.pushed = pushed;
    InvalidateRect(window, nullptr, FALSE);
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
    SetTextColor(dc, !enabled ? GetSysColor(COLOR_GRAYTEXT) : state.pushed ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ previous = SelectObject(dc, state.font ? state.font : GetStockObject(SYSTEM_FONT));
    const std::u16string text = textOf(window);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, previous);
    if (GetFocus() == window && !state.pushed) {
        RECT focus = face;
        InflateRect(&focus, -2, -2);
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

LRESULT pushButtonMessage(HWND window, ButtonState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: paintPushButton(window, state); return 0;
        case WM_ERASEBKGND: return 1;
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
            const bool clicked = state.pushed;
            state.tracking = false;
            setPushed(window, state, false);
            if (GetCapture() == window) ReleaseCapture();
            if (clicked) notifyClicked(window);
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
                notifyClicked(window);
            }
            return 0;
        case BM_CLICK: notifyClicked(window); return 0;
        case BM_GETSTATE: return (state.pushed ? BST_PUSHED : 0) | (GetFocus() == window ? BST_FOCUS : 0);
        case BM_SETSTATE: setPushed(window, state, wParam != 0); return 0;
        case BM_SETSTYLE: {
            const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
            SetWindowLongW(window, GWL_STYLE, static_cast<LONG>((style & ~static_cast<DWORD>(BS_TYPEMASK)) | (wParam & BS_TYPEMASK)));
            if (lParam) InvalidateRect(window, nullptr, FALSE);
            return 0;
        }
        case WM_GETDLGCODE:
            return DLGC_BUTTON | (buttonType(window) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        case LM_COLLECTLABELS: {
            RECT r{};
            GetClientRect(window, &r);
            reinterpret_cast<user::LabelTargets*>(lParam)->items.push_back(
                user::LabelTarget{user::labelAsShown(textOf(window)), r, IsWindowEnabled(window) != FALSE});
            return 0;
        }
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
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void registerButtonClass() {
    user::registerLayerClass(u"BUTTON", buttonWindowProc);
}

}  // namespace ppc::controls
