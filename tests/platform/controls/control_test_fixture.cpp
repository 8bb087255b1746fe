// The controls' parent window and what it notes.
#include "control_test_fixture.h"

#include <commctrl.h>

#include "controls/controls.h"
#include "display/display.h"

#include <functional>

namespace control_testing {

namespace {

std::string commandCode(WORD code) {
    switch (code) {
        case BN_CLICKED: return "BN_CLICKED";
        case EN_SETFOCUS: return "EN_SETFOCUS";
        case EN_KILLFOCUS: return "EN_KILLFOCUS";
        case EN_CHANGE: return "EN_CHANGE";
        case EN_UPDATE: return "EN_UPDATE";
        default: return std::to_string(code);
    }
}

std::string scrollCode(WORD code) {
    switch (code) {
        case SB_THUMBPOSITION: return "SB_THUMBPOSITION";
        case SB_ENDSCROLL: return "SB_ENDSCROLL";
        default: return std::to_string(code);
    }
}

}  // namespace

std::uint32_t sysPixel(int index) {
    const COLORREF c = GetSysColor(index);
    return user_testing::pixel(GetRValue(c), GetGValue(c), GetBValue(c));
}

void ControlTest::SetUp() {
    WindowLayerTest::SetUp();
    ppc::controls::registerUpDownClass();
    openScreen();
    parent_ = makeWindow("parent", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    overrideMessages([this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (window != parent_) return std::nullopt;
        switch (message) {
            case WM_COMMAND:
                notes_.push_back("WM_COMMAND " + std::to_string(LOWORD(wParam)) + " " + commandCode(HIWORD(wParam)));
                return 0;
            case WM_NOTIFY: {
                const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
                const std::string code = change->hdr.code == UDN_DELTAPOS ? "UDN_DELTAPOS"
                                                                          : std::to_string(change->hdr.code);
                notes_.push_back("WM_NOTIFY " + std::to_string(change->hdr.idFrom) + " " + code + " " +
                                 std::to_string(change->iPos) + " " + (change->iDelta > 0 ? "+" : "") +
                                 std::to_string(change->iDelta));
                return notifyAnswer;
            }
            case WM_VSCROLL:
                notes_.push_back("WM_VSCROLL " + scrollCode(LOWORD(wParam)) + " " +
                                 std::to_string(static_cast<SHORT>(HIWORD(wParam))));
                return 0;
            case WM_CTLCOLORSTATIC:
            case WM_CTLCOLOREDIT:
                notes_.push_back(message == WM_CTLCOLORSTATIC ? "WM_CTLCOLORSTATIC" : "WM_CTLCOLOREDIT");
                if (colourAnswer) return reinterpret_cast<LRESULT>(colourAnswer);
                return std::nullopt;
            default: return std::nullopt;
        }
    });
    pumpPending();
}

HWND ControlTest::makeControl(LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width, int height,
                              int id) {
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

namespace {

int countPixels(HWND control, RECT part, const std::function<bool(std::uint32_t)>& counts) {
    RECT client{};
    GetClientRect(control, &client);
    if (IsRectEmpty(&part)) part = client;
    POINT origin{0, 0};
    ClientToScreen(control, &origin);
    int count = 0;
    for (LONG y = part.top; y < part.bottom; ++y) {
        for (LONG x = part.left; x < part.right; ++x)
            count += counts(ppc::display::screen().at(origin.x + x, origin.y + y)) ? 1 : 0;
    }
    return count;
}

}  // namespace

int ControlTest::pixelsOf(HWND control, std::uint32_t colour, RECT part) {
    return countPixels(control, part, [colour](std::uint32_t p) { return p == colour; });
}

int ControlTest::darkPixelsOf(HWND control, RECT part) {
    return countPixels(control, part, [](std::uint32_t p) {
        return ((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128;
    });
}

}  // namespace control_testing
