// The EDIT class, one line: typing, the caret and selection, scrolling to the caret, its notifications.
#include <algorithm>
#include <memory>
#include <vector>

#include "controls/control_support.h"
#include "controls/controls.h"
#include "controls/edit_text.h"
#include "controls/edit_widths.h"
#include "core/utf.h"
#include "user/layer_windows.h"

namespace ppc::controls {

namespace {

// Between the client area's edge and the text.
constexpr int kMargin = 1;

struct EditState : user::WindowState {
    EditText model;
    LineWidths widths;      // of model's text in the control's font
    HFONT font = nullptr;   // WM_SETFONT's; null: the system font
    int scroll = 0;         // pixels of text scrolled out on the left
    bool tracking = false;  // the stylus went down on it and has not come up
};

// The styles this EDIT does: one line, left-aligned (ES_LEFT is 0), as the program's fields are.
// Any other of the class's low word (several lines, a password's dots, another alignment or
// case, ...) is refused at creation.
constexpr DWORD kKnownStyles = ES_AUTOHSCROLL | ES_READONLY | ES_NUMBER;

DWORD editStyle(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

// A DC with the control's font, for measuring outside WM_PAINT.
class Measure {
public:
    Measure(HWND window, EditState& state) : window_(window), dc_(GetDC(window)), state_(state) {
        previous_ = SelectObject(dc_, fontOrSystem(state.font));
    }
    ~Measure() {
        SelectObject(dc_, previous_);
        ReleaseDC(window_, dc_);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    int width(std::size_t count) const { return state_.widths.width(dc_, state_.model.text(), count); }
    std::size_t nearest(int x) const { return state_.widths.nearest(dc_, state_.model.text(), x); }

private:
    HWND window_;
    HDC dc_;
    EditState& state_;
    HGDIOBJ previous_ = nullptr;
};

int visibleWidth(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return std::max<int>(1, client.right - 2 * kMargin);
}

// ES_AUTOHSCROLL: the text slides so that the caret stays in view, and no further than it must.
void keepCaretVisible(HWND window, EditState& state) {
    const Measure measure(window, state);
    const int caret = measure.width(state.model.caret());
    const int room = visibleWidth(window) - 1;
    const int before = state.scroll;
    if (!(editStyle(window) & ES_AUTOHSCROLL)) {
        state.scroll = 0;
    } else {
        state.scroll = std::clamp(state.scroll, caret - room, caret);
        state.scroll = std::clamp(state.scroll, 0, std::max(0, measure.width(state.model.text().size()) - room));
    }
    if (state.scroll != before) InvalidateRect(window, nullptr, FALSE);
}

// Without ES_AUTOHSCROLL a line holds no more than the control's width shows.
bool fits(HWND window, EditState& state) {
    if (editStyle(window) & ES_AUTOHSCROLL) return true;
    const Measure measure(window, state);
    return measure.width(state.model.text().size()) <= visibleWidth(window) - 1;
}

void changed(HWND window, EditState& state) {
    keepCaretVisible(window, state);
    InvalidateRect(window, nullptr, FALSE);
    notifyParent(window, EN_UPDATE);
    notifyParent(window, EN_CHANGE);
}

void caretMoved(HWND window, EditState& state) {
    keepCaretVisible(window, state);
    InvalidateRect(window, nullptr, FALSE);
}

// The text is about to change at the selection, or at the character before the caret.
void changingAtSelection(EditState& state) {
    const std::size_t start = state.model.selectionStart();
    state.widths.changedFrom(start == 0 ? 0 : start - 1);
}

// An edit made by the user: undone when the line would overflow a control that does not scroll.
// Only such a control, whose line is short, keeps a copy to undo with.
bool userEdit(HWND window, EditState& state, bool (*edit)(EditText&, std::u16string_view), std::u16string_view text) {
    const bool scrolls = (editStyle(window) & ES_AUTOHSCROLL) != 0;
    const EditText before = scrolls ? EditText{} : state.model;
    changingAtSelection(state);
    if (!edit(state.model, text)) return false;
    if (!fits(window, state)) {
        state.model = before;
        changingAtSelection(state);
        return false;
    }
    changed(window, state);
    return true;
}

bool typedCharacter(HWND window, EditState& state, char16_t character) {
    const DWORD style = editStyle(window);
    if (style & ES_READONLY) return false;
    if (character == u'\b') {
        return userEdit(window, state, [](EditText& model, std::u16string_view) { return model.eraseBackward(); }, {});
    }
    if (character < 0x20 || character == 0x7F) return false;
    if ((style & ES_NUMBER) && (character < u'0' || character > u'9')) return false;
    const char16_t typed[] = {character};
    return userEdit(
        window, state, [](EditText& model, std::u16string_view text) { return model.replaceSelection(text); },
        std::u16string_view(typed, 1));
}

void keyDown(HWND window, EditState& state, WPARAM key) {
    const bool extend = GetKeyState(VK_SHIFT) < 0;
    EditText& model = state.model;
    switch (key) {
        case VK_LEFT:
        case VK_UP: model.left(extend); break;
        case VK_RIGHT:
        case VK_DOWN: model.right(extend); break;
        case VK_HOME: model.moveCaret(0, extend); break;
        case VK_END: model.moveCaret(model.text().size(), extend); break;
        case VK_DELETE:
            if (!(editStyle(window) & ES_READONLY)) {
                userEdit(window, state, [](EditText& m, std::u16string_view) { return m.eraseForward(); }, {});
            }
            return;
        default: return;
    }
    caretMoved(window, state);
}

// The position between characters nearest to client x.
std::size_t positionAt(HWND window, EditState& state, int x) {
    const Measure measure(window, state);
    return measure.nearest(x - kMargin + state.scroll);
}

int clientX(LPARAM position) {
    return static_cast<SHORT>(LOWORD(position));
}

// Only the characters that reach the visible band are drawn, at the place the whole line would
// put them: the pixels are the same, and a long line costs no more to paint than a short one.
void paint(HWND window, EditState& state) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    RECT client{};
    GetClientRect(window, &client);
    const bool enabled = IsWindowEnabled(window) != FALSE;
    FillRect(dc, &client, parentColours(window, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, dc));
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ previousFont = SelectObject(dc, fontOrSystem(state.font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const std::u16string& text = state.model.text();
    const int left = kMargin - state.scroll;
    const int top = std::max<int>(0, (client.bottom - metrics.tmHeight) / 2);
    const RECT area{kMargin, 0, client.right - kMargin, client.bottom};
    SetBkMode(dc, TRANSPARENT);
    auto widthTo = [&](std::size_t count) { return state.widths.width(dc, text, count); };
    // A glyph may reach beyond its own advance: one more of the widest on each side.
    const int reach = std::max<int>(1, 2 * metrics.tmMaxCharWidth);
    std::size_t first = state.widths.lastUpTo(dc, text, state.scroll - reach);
    std::size_t last = state.widths.firstFrom(dc, text, state.scroll + (area.right - area.left) + reach);
    const auto splitsPair = [&](std::size_t at) { return at > 0 && isSurrogatePairAt(text, at - 1); };
    if (splitsPair(first)) --first;
    if (splitsPair(last)) ++last;
    const auto draw = [&](std::size_t from, std::size_t to, const RECT& clip) {
        if (from < to)
            ExtTextOutW(dc, left + widthTo(from), top, ETO_CLIPPED, &clip, text.c_str() + from,
                        static_cast<UINT>(to - from), nullptr);
    };
    draw(first, last, area);

    const bool focused = GetFocus() == window;
    if (focused && state.model.hasSelection()) {
        const std::size_t start = state.model.selectionStart();
        const std::size_t end = state.model.selectionEnd();
        RECT band{left + widthTo(start), top, left + widthTo(end), top + metrics.tmHeight};
        IntersectRect(&band, &band, &area);
        FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        draw(std::max(start, first), std::min(end, last), band);
    }
    // Drawn steadily: the device's caret blinks on a timer, which this layer does without.
    if (focused) {
        const int x = left + widthTo(state.model.caret());
        RECT caret{x, top, x + 1, top + metrics.tmHeight};
        HBRUSH ink = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
        FillRect(dc, &caret, ink);
        DeleteObject(ink);
    }
    SelectObject(dc, previousFont);
    EndPaint(window, &ps);
}

LRESULT getSelection(const EditState& state, WPARAM startOut, LPARAM endOut) {
    const auto start = static_cast<DWORD>(state.model.selectionStart());
    const auto end = static_cast<DWORD>(state.model.selectionEnd());
    if (auto* out = reinterpret_cast<DWORD*>(startOut)) *out = start;
    if (auto* out = reinterpret_cast<DWORD*>(endOut)) *out = end;
    // Positions past 65535 do not fit the answer's words: -1 there, as on the platform.
    const WORD low = start > 0xFFFF ? 0xFFFF : static_cast<WORD>(start);
    const WORD high = end > 0xFFFF ? 0xFFFF : static_cast<WORD>(end);
    return MAKELONG(low, high);
}

LRESULT copyText(const EditState& state, WPARAM capacity, LPWSTR buffer) {
    if (!buffer || capacity == 0) return 0;
    const std::u16string& text = state.model.text();
    const std::size_t count = std::min<std::size_t>(text.size(), capacity - 1);
    std::copy_n(text.data(), count, buffer);
    buffer[count] = 0;
    return static_cast<LRESULT>(count);
}

LRESULT setText(HWND window, EditState& state, LPCWSTR text) {
    state.widths.changedFrom(0);
    state.model.setText(text ? std::u16string_view(text) : std::u16string_view());
    state.scroll = 0;
    changed(window, state);
    return TRUE;
}

LRESULT stylus(HWND window, EditState& state, UINT message, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            SetFocus(window);
            SetCapture(window);
            state.tracking = true;
            state.model.moveCaret(positionAt(window, state, clientX(lParam)), false);
            break;
        case WM_MOUSEMOVE:
            if (!state.tracking) return 0;
            state.model.moveCaret(positionAt(window, state, clientX(lParam)), true);
            break;
        default:
            if (state.tracking && GetCapture() == window) ReleaseCapture();
            state.tracking = false;
            return 0;
    }
    caretMoved(window, state);
    return 0;
}

LRESULT editMessage(HWND window, EditState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: paint(window, state); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SETTEXT: return setText(window, state, reinterpret_cast<LPCWSTR>(lParam));
        case WM_GETTEXT: return copyText(state, wParam, reinterpret_cast<LPWSTR>(lParam));
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(state.model.text().size());
        case WM_CHAR: typedCharacter(window, state, static_cast<char16_t>(wParam)); return 0;
        case WM_KEYDOWN: keyDown(window, state, wParam); return 0;
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: return stylus(window, state, message, lParam);
        case WM_CAPTURECHANGED: state.tracking = false; return 0;
        case WM_SETFOCUS:
            caretMoved(window, state);
            notifyParent(window, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            InvalidateRect(window, nullptr, FALSE);
            notifyParent(window, EN_KILLFOCUS);
            return 0;
        case WM_SIZE: keepCaretVisible(window, state); return 0;
        case WM_ENABLE: InvalidateRect(window, nullptr, FALSE); return 0;
        case WM_SETFONT:
            state.font = reinterpret_cast<HFONT>(wParam);
            state.widths.changedFrom(0);
            keepCaretVisible(window, state);
            if (lParam) InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(state.font);
        case EM_SETSEL:
            state.model.select(static_cast<long>(static_cast<int>(wParam)),
                               static_cast<long>(static_cast<int>(lParam)));
            caretMoved(window, state);
            return 0;
        case EM_GETSEL: return getSelection(state, wParam, lParam);
        case EM_REPLACESEL: {
            const auto* text = reinterpret_cast<LPCWSTR>(lParam);
            changingAtSelection(state);
            if (state.model.replaceSelection(text ? std::u16string_view(text) : std::u16string_view()))
                changed(window, state);
            return 0;
        }
        case EM_LIMITTEXT: state.model.setLimit(static_cast<std::size_t>(wParam)); return 0;
        case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK editWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (const DWORD unsupported = static_cast<DWORD>(create->style) & 0xFFFF & ~kKnownStyles)
            return refuseStyle("EDIT", unsupported);
        auto state = std::make_unique<EditState>();
        if (create->lpszName) state->model.setText(create->lpszName);
        user::setWindowState(window, std::move(state));
        return 0;
    }
    EditState* state = user::windowStateAs<EditState>(window);
    if (!state) return DefWindowProcW(window, message, wParam, lParam);
    return editMessage(window, *state, message, wParam, lParam);
}

void registerEditClass() {
    user::registerLayerClass(u"EDIT", editWindowProc);
}

}  // namespace ppc::controls
