// The owner map kept where windows change: after each change of a table, the map a computation over
// the whole screen gives, and the screen painted as a person would see those windows.
// Sources: the layer's own: which window owns each pixel, checked against the whole screen's computation.
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <windows.h>

#include "user/owner_map.h"
#include "user/window_object.h"
#include "window_test_fixture.h"

namespace user_testing {

namespace {

class OwnerMapTest : public WindowLayerTest {
protected:
    // Each window paints its background in a colour of its own.
    void SetUp() override {
        WindowLayerTest::SetUp();
        overrideMessages([this](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_ERASEBKGND) return std::nullopt;
            RECT client{};
            GetClientRect(window, &client);
            HBRUSH brush = CreateSolidBrush(colourOf(window));
            FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
            DeleteObject(brush);
            return 1;
        });
    }

    HWND make(const std::string& name, DWORD style, RECT at, HWND parent = nullptr, DWORD exStyle = 0) {
        HWND window = makeWindow(name, style, at.left, at.top, at.right - at.left, at.bottom - at.top, parent, exStyle);
        colours_[window] = RGB(40 + 50 * (colours_.size() % 4), 30 * (colours_.size() % 7), 200 - 20 * colours_.size());
        return window;
    }

    COLORREF colourOf(HWND window) const {
        const auto found = colours_.find(window);
        return found != colours_.end() ? found->second : RGB(255, 255, 255);
    }

    // The map equals the whole screen's computation, and each pixel shows its owner: the desktop,
    // the owner's frame or its background.
    void expectScreenOfTheWindows() {
        pumpPending();
        const std::vector<std::uint16_t> whole = ppc::user::ownersOfWholeScreen();
        const std::uint16_t* map = ppc::user::ownerMap();
        int wrongOwners = 0, wrongPixels = 0;
        for (int y = 0; y < 320; ++y) {
            for (int x = 0; x < 240; ++x) {
                const std::uint16_t owner = map[y * 240 + x];
                if (owner != whole[static_cast<std::size_t>(y * 240 + x)] && wrongOwners++ == 0) {
                    ADD_FAILURE() << "owner of " << x << "," << y << ": " << owner << ", the whole screen's "
                                  << whole[static_cast<std::size_t>(y * 240 + x)];
                }
                COLORREF expected = GetSysColor(COLOR_BACKGROUND);
                if (const ppc::user::Window* w = ppc::user::windowByNumber(owner)) {
                    const RECT r = ppc::user::windowScreenRect(*w);
                    const bool onFrame = ppc::user::frameWidth(*w) > 0 &&
                                         (x == r.left || y == r.top || x == r.right - 1 || y == r.bottom - 1);
                    expected = onFrame ? GetSysColor(COLOR_WINDOWFRAME) : colourOf(w->handle);
                }
                const std::uint32_t shown = screenPixel(x, y);
                if (shown != ppc::pixelFromColorRef(expected) && wrongPixels++ == 0) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " of owner " << owner << " shows " << std::hex
                                  << shown << ", not " << ppc::pixelFromColorRef(expected);
                }
            }
        }
        EXPECT_EQ(wrongOwners, 0);
        EXPECT_EQ(wrongPixels, 0);
    }

    std::map<HWND, COLORREF> colours_;
};

TEST_F(OwnerMapTest, EachChangeOfTheWindowsGivesTheWholeScreensMapAndPicture) {
    openScreen();
    HWND main = nullptr, left = nullptr, right = nullptr, inner = nullptr, popup = nullptr, other = nullptr,
         corner = nullptr;
    // A small window far from the others, toggled to make a change that is not theirs.
    const auto elsewhere = [&] { ShowWindow(corner, IsWindowVisible(corner) ? SW_HIDE : SW_SHOWNA); };
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a framed top-level window shown",
         [&] {
             main = make("main", WS_VISIBLE | WS_BORDER, {10, 30, 200, 250});
         }},
        {"a small window elsewhere",
         [&] {
             corner = make("corner", WS_POPUP | WS_VISIBLE, {230, 310, 240, 320});
         }},
        {"a framed child",
         [&] {
             left = make("left", WS_CHILD | WS_VISIBLE | WS_BORDER, {5, 5, 100, 120}, main);
         }},
        {"an overlapping child above it",
         [&] {
             right = make("right", WS_CHILD | WS_VISIBLE, {60, 40, 180, 200}, main);
         }},
        {"a grandchild clipped by its parent",
         [&] {
             inner = make("inner", WS_CHILD | WS_VISIBLE | WS_BORDER, {30, 30, 200, 90}, left);
         }},
        {"a popup over all, partly off the screen",
         [&] {
             popup = make("popup", WS_POPUP | WS_VISIBLE | WS_BORDER, {150, 100, 300, 180}, nullptr, WS_EX_TOPMOST);
         }},
        {"another top-level window, below the popup",
         [&] {
             other = make("other", WS_VISIBLE, {0, 200, 120, 300});
         }},
        {"the popup moved", [&] { MoveWindow(popup, -20, 60, 90, 70, TRUE); }},
        {"the popup moved without a repaint of its own", [&] { MoveWindow(popup, 100, 150, 90, 70, FALSE); }},
        {"a child resized", [&] { SetWindowPos(left, nullptr, 0, 0, 150, 100, SWP_NOMOVE | SWP_NOZORDER); }},
        {"the parent moved with its children", [&] { MoveWindow(main, 20, 40, 190, 240, TRUE); }},
        {"a child raised above its sibling",
         [&] { SetWindowPos(left, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        {"a child lowered", [&] { SetWindowPos(left, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        {"the popup no longer topmost, then lowered",
         [&] {
             SetWindowPos(popup, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
             SetWindowPos(popup, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
         }},
        {"the main window activated, raised by its activation alone, then a change elsewhere",
         [&] {
             SetActiveWindow(main);
             elsewhere();
         }},
        {"the popup topmost again", [&] { SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        {"a child hidden", [&] { ShowWindow(left, SW_HIDE); }},
        {"a child shown again", [&] { ShowWindow(left, SW_SHOW); }},
        {"a style changed by SetWindowLongW (hidden), then a change elsewhere",
         [&] {
             SetWindowLongW(right, GWL_STYLE, GetWindowLongW(right, GWL_STYLE) & ~WS_VISIBLE);
             elsewhere();
         }},
        {"a frame taken away by SetWindowLongW, then a change elsewhere",
         [&] {
             SetWindowLongW(main, GWL_STYLE, GetWindowLongW(main, GWL_STYLE) & ~WS_BORDER);
             elsewhere();
             // As on the device, the window repaints what was its frame.
             InvalidateRect(main, nullptr, TRUE);
         }},
        {"a window moved off the screen", [&] { MoveWindow(other, 300, 400, 50, 50, TRUE); }},
        {"a window of no size", [&] { MoveWindow(other, 50, 50, 0, 0, TRUE); }},
        {"a child destroyed with its own child", [&] { DestroyWindow(left); }},
        {"the popup destroyed", [&] { DestroyWindow(popup); }},
        {"the framed window destroyed with its children", [&] { DestroyWindow(main); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        change.make();
        expectScreenOfTheWindows();
    }
    (void)right;
    (void)inner;
}

}  // namespace

}  // namespace user_testing
