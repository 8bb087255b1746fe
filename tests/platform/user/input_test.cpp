// Stylus and key input: which window receives it, in which coordinates, and what stops it.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>
#include <windows.h>

#include "window_test_fixture.h"

namespace user_testing {

namespace {

using ppc::display::key;
using ppc::display::tap;
using ppc::display::typeText;
using Lines = std::vector<std::string>;

struct Received {
    std::string window;
    UINT message;
    int x, y;
    WPARAM wParam;
};

class InputTest : public WindowLayerTest {
protected:
    // Records the stylus and key messages with their coordinates.
    void recordInput() {
        overrideMessages([this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_KEYDOWN || message == WM_CHAR ||
                message == WM_KEYUP) {
                received.push_back(Received{nameOf(window), message, static_cast<SHORT>(LOWORD(lParam)),
                                            static_cast<SHORT>(HIWORD(lParam)), wParam});
            }
            return std::nullopt;
        });
    }
    std::vector<Received> received;
};

// Documented: a tap is WM_LBUTTONDOWN with MK_LBUTTON then WM_LBUTTONUP, in client coordinates.
TEST_F(InputTest, ATapReachesTheWindowUnderItInClientCoordinates) {
    openScreen({tap(50, 100)});
    HWND main = makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    makeWindow("child", WS_CHILD | WS_VISIBLE | WS_BORDER, 100, 100, 50, 50, main);
    recordInput();
    runMessageLoop();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].window, "main");
    EXPECT_EQ(received[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(received[0].x, 50);
    EXPECT_EQ(received[0].y, 74);
    EXPECT_EQ(received[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(received[1].message, static_cast<UINT>(WM_LBUTTONUP));
}

struct TapCase {
    const char* what;
    int x, y;
    std::string window;  // empty: nobody
    int clientX, clientY;
};

// Documented: a disabled child's taps go to its parent. The layer's choice: a tap on a frame reaches no window (there
// is no non-client hit test).
TEST_F(InputTest, WhichWindowATapReaches) {
    // clang-format off
    const TapCase cases[] = {
        {"the child's first client pixel",                101, 127, "child",  0,   0},
        {"the child's last client pixel",                 148, 174, "child", 47,  47},
        {"the child's frame is not its client area",      100, 126, "",       0,   0},
        {"a disabled child passes the tap to its parent",  30,  40, "main",  30,  14},
        {"the parent beside its children",                 10, 200, "main",  10, 174},
        {"nothing outside every window",                   10, 300, "",       0,   0},
    };
    // clang-format on
    std::vector<ppc::display::ScriptCommand> script;
    for (const TapCase& c : cases) script.push_back(tap(c.x, c.y));
    openScreen(script);
    HWND main = makeWindow("main", WS_VISIBLE, 0, 26, 240, 240);
    makeWindow("child", WS_CHILD | WS_VISIBLE | WS_BORDER, 100, 100, 50, 50, main);
    makeWindow("disabled", WS_CHILD | WS_VISIBLE | WS_DISABLED, 20, 10, 30, 30, main);
    recordInput();
    runMessageLoop();
    std::vector<Received> downs;
    for (const Received& r : received) {
        if (r.message == WM_LBUTTONDOWN) downs.push_back(r);
    }
    std::size_t next = 0;
    for (const TapCase& c : cases) {
        if (c.window.empty()) continue;
        ASSERT_LT(next, downs.size()) << c.what;
        EXPECT_EQ(downs[next].window, c.window) << c.what;
        EXPECT_EQ(downs[next].x, c.clientX) << c.what;
        EXPECT_EQ(downs[next].y, c.clientY) << c.what;
        ++next;
    }
    EXPECT_EQ(next, downs.size()) << "a tap that should reach nobody reached someone";
}

TEST_F(InputTest, TheCaptureTakesTheStylusWhereverItIs) {
    HWND other = nullptr;
    openScreen({tap(200, 200)});
    HWND main = makeWindow("main", WS_VISIBLE, 0, 26, 100, 100);
    other = makeWindow("other", WS_VISIBLE, 120, 150, 100, 100);
    SetCapture(main);
    recordInput();
    runMessageLoop();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received[0].window, "main");
    EXPECT_EQ(received[0].x, 200);
    EXPECT_EQ(received[0].y, 174);
    EXPECT_NE(other, nullptr);
}

TEST_F(InputTest, ATapActivatesTheTopLevelWindowItLandsOn) {
    openScreen({tap(10, 40)});
    HWND back = makeWindow("back", WS_VISIBLE, 0, 26, 100, 100);
    HWND front = makeWindow("front", WS_VISIBLE, 120, 26, 100, 100);
    ASSERT_EQ(GetActiveWindow(), front);
    WPARAM how = 0;
    overrideMessages([&](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (window == back && message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) how = wParam;
        return std::nullopt;
    });
    MSG m{};
    while (GetMessageW(&m, nullptr, 0, 0) > 0 && m.message != WM_LBUTTONUP) DispatchMessageW(&m);
    EXPECT_EQ(GetActiveWindow(), back);
    EXPECT_EQ(LOWORD(how), WA_CLICKACTIVE);
}

TEST_F(InputTest, AWindowDisabledByABoxGetsNoTap) {
    openScreen({tap(20, 60), ppc::display::press(u"OK")});
    HWND main = makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    bool enabledDuringBox = true;
    PostMessageW(main, WM_USER, 0, 0);
    overrideMessages([&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
            received.push_back(Received{nameOf(window), message, LOWORD(lParam), HIWORD(lParam), wParam});
        }
        if (window == main && message == WM_USER) {
            MessageBoxW(main, u"Vraiment ?", u"Vornik", MB_OK);
            return 0;
        }
        if (window == main && message == WM_ENABLE && !wParam) enabledDuringBox = false;
        return std::nullopt;
    });
    runMessageLoop();
    EXPECT_FALSE(enabledDuringBox) << "the box disables its owner";
    EXPECT_TRUE(received.empty()) << received.size() << " stylus messages reached the main window";
    EXPECT_TRUE(IsWindowEnabled(main) || !IsWindow(main));
}

// Documented: WM_KEYDOWN, the character TranslateMessage makes, WM_KEYUP. The layer's choice: a typed character of the
// script comes as WM_CHAR alone, as the soft keyboard types.
TEST_F(InputTest, KeysGoToTheFocusedWindowAndEnterBecomesACharacter) {
    openScreen({key(VK_RETURN), key(VK_LEFT), typeText(u"a")});
    HWND main = makeWindow("main", WS_VISIBLE, 0, 26, 100, 100);
    makeWindow("edit", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, main);
    SetFocus(GetWindow(main, GW_CHILD));
    recordInput();
    runMessageLoop();
    std::vector<std::string> seen;
    for (const Received& r : received)
        seen.push_back(r.window + " " + messageName(r.message) + " " + std::to_string(r.wParam));
    EXPECT_EQ(seen, (Lines{"edit WM_KEYDOWN 13", "edit WM_CHAR 13", "edit WM_KEYUP 13", "edit WM_KEYDOWN 37",
                           "edit WM_KEYUP 37", "edit WM_CHAR 97"}));
}

struct TypedKey {
    ppc::display::ScriptCommand key;
    const char* keyDown;  // with the modifiers GetKeyState reports while it is handled
    int character;        // what TranslateMessage types, 0 for nothing
};

TEST_F(InputTest, EachKeyTypesItsCharacterWithTheModifiersThatGetKeyStateReports) {
    // clang-format off
    const TypedKey keys[] = {
        {key('4'),              "WM_KEYDOWN 52",            '4'},
        {key('4', false, true), "WM_KEYDOWN 52 ctrl",       0},
        {key('N'),              "WM_KEYDOWN 78",            'n'},
        {key('N', true),        "WM_KEYDOWN 78 shift",      'N'},
        {key('N', false, true), "WM_KEYDOWN 78 ctrl",       14},
        {key('Z', true, true),  "WM_KEYDOWN 90 shift ctrl", 26},
        {key(VK_HOME),          "WM_KEYDOWN 36",            0},
        {key(VK_END),           "WM_KEYDOWN 35",            0},
        {key(VK_F11),           "WM_KEYDOWN 122",           0},
        {key(VK_BACK),          "WM_KEYDOWN 8",             '\b'},
    };
    // clang-format on
    std::vector<ppc::display::ScriptCommand> script;
    Lines expected;
    for (const TypedKey& typed : keys) {
        script.push_back(typed.key);
        expected.push_back(typed.keyDown);
        if (typed.character) expected.push_back("WM_CHAR " + std::to_string(typed.character));
        expected.push_back("WM_KEYUP " + std::to_string(typed.key.key));
    }
    openScreen(script);
    makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    Lines seen;
    overrideMessages([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_KEYDOWN && message != WM_KEYUP && message != WM_CHAR) return std::nullopt;
        std::string line = messageName(message) + " " + std::to_string(wParam);
        if (message == WM_KEYDOWN && GetKeyState(VK_SHIFT) < 0) line += " shift";
        if (message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0) line += " ctrl";
        if (message == WM_KEYUP && (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0)) line += " held";
        seen.push_back(line);
        return std::nullopt;
    });
    runMessageLoop();
    EXPECT_EQ(seen, expected);
}

}  // namespace

}  // namespace user_testing
