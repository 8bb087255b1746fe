// The up-down control "msctls_updown32": two arrow buttons stepping a position, shown in a buddy window.
#include <algorithm>
#include <memory>
#include <vector>

#include <commctrl.h>

#include "controls/control_support.h"
#include "controls/controls.h"
#include "controls/run_state.h"
#include "user/dialog_numbers.h"
#include "user/layer_windows.h"

namespace ppc::controls {

namespace {

// French digit groups are parted by a no-break space.
constexpr char16_t kThousandsSeparator = u'\u00A0';

enum class Half : unsigned char { None, Up, Down };

struct UpDownState : user::WindowState {
    ~UpDownState() override;
    int lower = 100;  // the platform's default range runs from 100 down to 0
    int upper = 0;
    int position = 0;
    HWND self = nullptr;
    HWND buddy = nullptr;
    WNDPROC buddyProcedure = nullptr;  // what the buddy ran before UDS_ARROWKEYS took its arrows
    Half pressed = Half::None;
};

DWORD upDownStyle(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

std::vector<std::pair<HWND, HWND>>& subclassedBuddies() {
    return areaState<RunState>().subclassedBuddies;
}

UpDownState* stateOfBuddy(HWND buddy) {
    for (const auto& [subclassed, upDown] : subclassedBuddies()) {
        if (subclassed != buddy) continue;
        UpDownState* state = user::windowStateAs<UpDownState>(upDown);
        if (state && state->buddy == buddy) return state;
    }
    return nullptr;
}

void forgetBuddy(HWND buddy) {
    auto& buddies = subclassedBuddies();
    std::erase_if(buddies, [buddy](const auto& entry) { return entry.first == buddy || !IsWindow(entry.second); });
}

void releaseBuddy(UpDownState& state) {
    if (state.buddyProcedure && IsWindow(state.buddy)) user::replaceWindowProcedure(state.buddy, state.buddyProcedure);
    state.buddyProcedure = nullptr;
    forgetBuddy(state.buddy);
    state.buddy = nullptr;
}

UpDownState::~UpDownState() {
    releaseBuddy(*this);
}

int lowest(const UpDownState& state) {
    return std::min(state.lower, state.upper);
}

int highest(const UpDownState& state) {
    return std::max(state.lower, state.upper);
}

std::u16string positionText(HWND window, int position) {
    std::u16string digits = user::wholeNumberText(position < 0 ? -static_cast<long long>(position) : position);
    if (!(upDownStyle(window) & UDS_NOTHOUSANDS)) {
        for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, kThousandsSeparator);
    }
    return position < 0 ? u"-" + digits : digits;
}

bool writesBuddy(HWND window, const UpDownState& state) {
    return (upDownStyle(window) & UDS_SETBUDDYINT) && state.buddy && IsWindow(state.buddy);
}

// With UDS_SETBUDDYINT, the buddy's number, digit groups allowed; false when it holds none.
bool buddyNumber(HWND window, const UpDownState& state, int* number) {
    if (!writesBuddy(window, state)) return false;
    std::u16string text = windowText(state.buddy);
    std::erase(text, kThousandsSeparator);
    long long value = 0;
    if (!user::readWholeNumber(text, true, &value)) return false;
    *number = static_cast<int>(value);
    return true;
}

void showPosition(HWND window, const UpDownState& state) {
    if (writesBuddy(window, state)) SetWindowTextW(state.buddy, positionText(window, state.position).c_str());
}

// One step up or down, from the buddy's number when it shows one: toward the upper limit going up.
// The parent may refuse it (UDN_DELTAPOS); it stops at the limits, or wraps around with UDS_WRAP.
void step(HWND window, UpDownState& state, bool up) {
    int shown = 0;
    const bool showsNumber = buddyNumber(window, state, &shown);
    const int current = showsNumber ? std::clamp(shown, lowest(state), highest(state)) : state.position;
    NMUPDOWN change{};
    change.hdr.hwndFrom = window;
    change.hdr.idFrom = static_cast<UINT_PTR>(GetWindowLongW(window, GWL_ID));
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = current;
    change.iDelta = (up == (state.upper >= state.lower)) ? 1 : -1;
    HWND parent = GetParent(window);
    if (parent && SendMessageW(parent, WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change))) return;
    if (!IsWindow(window)) return;
    int next = current + change.iDelta;
    if (next < lowest(state) || next > highest(state)) {
        next = (upDownStyle(window) & UDS_WRAP) ? (next < lowest(state) ? highest(state) : lowest(state))
                                                : std::clamp(next, lowest(state), highest(state));
    }
    state.position = next;
    const bool buddyBehind = writesBuddy(window, state) && (!showsNumber || shown != next);
    if (next == current && !buddyBehind) return;
    showPosition(window, state);
    if (parent) SendMessageW(parent, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, next), reinterpret_cast<LPARAM>(window));
}

void endScroll(HWND window, const UpDownState& state) {
    if (HWND parent = GetParent(window)) {
        SendMessageW(parent, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, state.position), reinterpret_cast<LPARAM>(window));
    }
}

// UDS_ARROWKEYS: Up and Down pressed in the buddy step the up-down; the rest goes to the buddy.
LRESULT CALLBACK buddyProcedure(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam) {
    UpDownState* state = stateOfBuddy(buddy);
    if (!state) return DefWindowProcW(buddy, message, wParam, lParam);
    const bool arrow = wParam == VK_UP || wParam == VK_DOWN;
    if (message == WM_KEYDOWN && arrow) {
        step(state->self, *state, wParam == VK_UP);
        return 0;
    }
    if (message == WM_KEYUP && arrow) {
        endScroll(state->self, *state);
        return 0;
    }
    const WNDPROC original = state->buddyProcedure;
    if (message == WM_DESTROY) {
        user::replaceWindowProcedure(buddy, original);
        state->buddyProcedure = nullptr;
        forgetBuddy(buddy);
    }
    return CallWindowProcW(original, buddy, message, wParam, lParam);
}

// UDS_ALIGNRIGHT and UDS_ALIGNLEFT: the control takes the buddy's height and sits against its
// edge, and the buddy narrows by the control's width to leave it room.
void alignWithBuddy(HWND window, const UpDownState& state) {
    const DWORD style = upDownStyle(window);
    if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || GetParent(state.buddy) != GetParent(window)) return;
    RECT own{}, buddy{};
    GetWindowRect(window, &own);
    GetWindowRect(state.buddy, &buddy);
    HWND parent = GetParent(window);
    POINT corner{buddy.left, buddy.top};
    if (parent) ScreenToClient(parent, &corner);
    const int width = own.right - own.left;
    const int buddyWidth = std::max<int>(0, buddy.right - buddy.left - width);
    const int height = buddy.bottom - buddy.top;
    if (style & UDS_ALIGNRIGHT) {
        MoveWindow(state.buddy, corner.x, corner.y, buddyWidth, height, TRUE);
        MoveWindow(window, corner.x + buddyWidth, corner.y, width, height, TRUE);
    } else {
        MoveWindow(window, corner.x, corner.y, width, height, TRUE);
        MoveWindow(state.buddy, corner.x + width, corner.y, buddyWidth, height, TRUE);
    }
}

HWND setBuddy(HWND window, UpDownState& state, HWND buddy) {
    const HWND previous = state.buddy;
    releaseBuddy(state);
    if (!buddy || !IsWindow(buddy)) return previous;
    state.buddy = buddy;
    alignWithBuddy(window, state);
    if ((upDownStyle(window) & UDS_ARROWKEYS) && !stateOfBuddy(buddy)) {
        subclassedBuddies().emplace_back(buddy, window);
        state.buddyProcedure = user::replaceWindowProcedure(buddy, buddyProcedure);
    }
    return previous;
}

LRESULT getPosition(const UpDownState& state, HWND window) {
    if (!writesBuddy(window, state)) return MAKELONG(static_cast<WORD>(state.position), 0);
    int number = 0;
    if (!buddyNumber(window, state, &number) || number < lowest(state) || number > highest(state)) {
        return MAKELONG(static_cast<WORD>(state.position), 1);
    }
    return MAKELONG(static_cast<WORD>(number), 0);
}

LRESULT setPosition(HWND window, UpDownState& state, int position) {
    const int previous = state.position;
    state.position = std::clamp(position, lowest(state), highest(state));
    showPosition(window, state);
    return previous;
}

void setPressed(HWND window, UpDownState& state, Half half) {
    if (state.pressed == half) return;
    state.pressed = half;
    InvalidateRect(window, nullptr, FALSE);
}

Half halfAt(HWND window, LPARAM position) {
    RECT client{};
    GetClientRect(window, &client);
    const POINT p{static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position))};
    if (!PtInRect(&client, p)) return Half::None;
    return p.y < client.bottom / 2 ? Half::Up : Half::Down;
}

// A framed button with a black triangle pointing up or down, inverted while pressed.
void paintArrow(HDC dc, const RECT& button, bool up, bool pressed, bool enabled) {
    FillRect(dc, &button, GetSysColorBrush(COLOR_WINDOWFRAME));
    RECT face = button;
    InflateRect(&face, -1, -1);
    FillRect(dc, &face, GetSysColorBrush(pressed ? COLOR_WINDOWFRAME : COLOR_WINDOW));
    const COLORREF ink = !enabled  ? GetSysColor(COLOR_GRAYTEXT)
                         : pressed ? GetSysColor(COLOR_WINDOW)
                                   : GetSysColor(COLOR_BTNTEXT);
    HBRUSH brush = CreateSolidBrush(ink);
    const int width = face.right - face.left;
    const int height = face.bottom - face.top;
    const int rows = std::max(1, std::min((width + 1) / 4, height / 2));
    const int centre = face.left + (width - 1) / 2;
    const int top = face.top + (height - rows) / 2;
    for (int row = 0; row < rows; ++row) {
        const int spread = up ? row : rows - 1 - row;
        const RECT line{centre - spread, top + row, centre + spread + 1, top + row + 1};
        FillRect(dc, &line, brush);
    }
    DeleteObject(brush);
}

void paint(HWND window, const UpDownState& state) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    RECT client{};
    GetClientRect(window, &client);
    const bool enabled = IsWindowEnabled(window) != FALSE;
    const RECT upper{0, 0, client.right, client.bottom / 2};
    const RECT lower{0, client.bottom / 2, client.right, client.bottom};
    paintArrow(dc, upper, true, state.pressed == Half::Up, enabled);
    paintArrow(dc, lower, false, state.pressed == Half::Down, enabled);
    EndPaint(window, &ps);
}

// The styles this up-down does: vertical, with or without a buddy. A horizontal one (UDS_HORZ) or
// any other of the class's low word is refused at creation.
constexpr DWORD kKnownStyles = UDS_WRAP | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ALIGNLEFT | UDS_AUTOBUDDY |
                               UDS_ARROWKEYS | UDS_NOTHOUSANDS;

LRESULT onCreate(HWND window, const CREATESTRUCTW& create) {
    if (const DWORD unsupported = static_cast<DWORD>(create.style) & 0xFFFF & ~kKnownStyles)
        return refuseStyle("msctls_updown32", unsupported);
    auto owned = std::make_unique<UpDownState>();
    owned->self = window;
    UpDownState* state = owned.get();
    user::setWindowState(window, std::move(owned));
    // UDS_AUTOBUDDY: the window just before it in the z-order, the one made before it.
    if (static_cast<DWORD>(create.style) & UDS_AUTOBUDDY) setBuddy(window, *state, GetWindow(window, GW_HWNDPREV));
    return 0;
}

LRESULT stylus(HWND window, UpDownState& state, UINT message, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN: {
            const Half half = halfAt(window, lParam);
            if (half == Half::None) return 0;
            SetCapture(window);
            setPressed(window, state, half);
            step(window, state, half == Half::Up);
            return 0;
        }
        case WM_LBUTTONUP:
            if (state.pressed == Half::None) return 0;
            setPressed(window, state, Half::None);
            if (GetCapture() == window) ReleaseCapture();
            endScroll(window, state);
            return 0;
        default: setPressed(window, state, Half::None); return 0;
    }
}

}  // namespace

LRESULT CALLBACK upDownWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return onCreate(window, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
    UpDownState* state = user::windowStateAs<UpDownState>(window);
    if (!state) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: paint(window, *state); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: return stylus(window, *state, message, lParam);
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != window) stylus(window, *state, message, lParam);
            return 0;
        case WM_ENABLE: InvalidateRect(window, nullptr, FALSE); return 0;
        case WM_DESTROY: releaseBuddy(*state); return 0;
        case UDM_SETRANGE:
            state->upper = static_cast<SHORT>(LOWORD(lParam));
            state->lower = static_cast<SHORT>(HIWORD(lParam));
            return 0;
        case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(state->upper), static_cast<WORD>(state->lower));
        case UDM_SETPOS: return setPosition(window, *state, static_cast<SHORT>(LOWORD(lParam)));
        case UDM_GETPOS: return getPosition(*state, window);
        case UDM_SETBUDDY: return reinterpret_cast<LRESULT>(setBuddy(window, *state, reinterpret_cast<HWND>(wParam)));
        case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(state->buddy);
        case WM_GETDLGCODE: return (upDownStyle(window) & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0;
        case WM_KEYDOWN:
            if ((upDownStyle(window) & UDS_ARROWKEYS) && (wParam == VK_UP || wParam == VK_DOWN)) {
                step(window, *state, wParam == VK_UP);
            }
            return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void registerUpDownClass() {
    user::registerLayerClass(UPDOWN_CLASSW, upDownWindowProc);
}

}  // namespace ppc::controls
