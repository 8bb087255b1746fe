// Conformance of the message orders: creation, destruction, painting, closing and the focus.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>
#include <windows.h>

#include "window_test_fixture.h"

namespace user_testing {

namespace {

using Lines = std::vector<std::string>;

class WindowMessagesTest : public WindowLayerTest {};

// Documented: WM_CREATE before CreateWindowExW returns, then what WS_VISIBLE brings (shown, activated, focused). The
// layer's choice: WM_SIZE then WM_MOVE between them.
TEST_F(WindowMessagesTest, CreatingAVisibleTopLevelWindow) {
    openScreen();
    makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    EXPECT_EQ(logged(), (Lines{"main WM_CREATE", "main WM_SIZE", "main WM_MOVE", "main WM_SHOWWINDOW",
                               "main WM_ACTIVATE", "main WM_SETFOCUS"}));
}

// Documented: ShowWindow answers whether the window was visible, SW_SHOW shows and activates it. The layer's choice:
// the order of WM_SIZE and WM_MOVE.
TEST_F(WindowMessagesTest, CreatingAHiddenWindowThenShowingIt) {
    openScreen();
    HWND main = makeWindow("main", 0, 0, 30, 100, 100);
    EXPECT_EQ(logged(), (Lines{"main WM_CREATE", "main WM_SIZE", "main WM_MOVE"}));
    clearLog();
    EXPECT_FALSE(ShowWindow(main, SW_SHOW));
    EXPECT_TRUE(ShowWindow(main, SW_SHOW));
    EXPECT_EQ(logged(), (Lines{"main WM_SHOWWINDOW", "main WM_ACTIVATE", "main WM_SETFOCUS"}));
}

TEST_F(WindowMessagesTest, CreatingAChildWindow) {
    openScreen();
    HWND main = makeWindow("main", WS_VISIBLE, 0, 30, 100, 100);
    clearLog();
    makeWindow("child", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, main);
    EXPECT_EQ(logged(), (Lines{"child WM_CREATE", "child WM_SIZE", "child WM_MOVE", "child WM_SHOWWINDOW"}));
}

TEST_F(WindowMessagesTest, CreationAnsweredWithMinusOneDestroysTheWindow) {
    openScreen();
    overrideMessages([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE) return -1;
        return std::nullopt;
    });
    EXPECT_EQ(makeWindow("refused", WS_VISIBLE, 0, 30, 50, 50), nullptr);
    EXPECT_EQ(logged(), (Lines{"refused WM_CREATE", "refused WM_DESTROY"}));
}

TEST_F(WindowMessagesTest, CreateStructCarriesTheCallsArguments) {
    openScreen();
    CREATESTRUCTW seen{};
    int marker = 0;
    overrideMessages([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CREATE) seen = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
        return std::nullopt;
    });
    CreateWindowExW(WS_EX_TOPMOST, u"LoggedWindow", u"w", WS_POPUP, 10, 40, 50, 60, nullptr, nullptr, nullptr, &marker);
    EXPECT_EQ(seen.lpCreateParams, &marker);
    EXPECT_EQ(seen.x, 10);
    EXPECT_EQ(seen.y, 40);
    EXPECT_EQ(seen.cx, 50);
    EXPECT_EQ(seen.cy, 60);
    EXPECT_EQ(static_cast<DWORD>(seen.style), static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(seen.dwExStyle, static_cast<DWORD>(WS_EX_TOPMOST));
}

struct PlacementCase {
    const char* what;
    DWORD style;
    int x, y, width, height;
    RECT expected;  // screen pixels
};

// The program's need: a top-level window of CW_USEDEFAULT fills the work area. Documented: a child's position is in
// its parent's client area, its CW_USEDEFAULT zero. The layer's choice: a default size alone is the work area's, a
// negative size an empty one.
TEST_F(WindowMessagesTest, PlacementOfNewWindows) {
    openScreen();
    HWND parent = makeWindow("parent", WS_VISIBLE, 10, 40, 100, 100);
    constexpr int DEF = CW_USEDEFAULT;
    // clang-format off
    const PlacementCase cases[] = {
        {"default top-level fills the work area",         0,        DEF, DEF, DEF, DEF, { 0, 26, 240, 294}},
        {"default size only",                             0,          5,  30, DEF,   0, { 5, 30, 245, 298}},
        {"given",                                         WS_POPUP,   1,   2,   3,   4, { 1,  2,   4,   6}},
        {"negative size is empty",                        0,          7,   8,  -5,  -5, { 7,  8,   7,   8}},
        {"a child is placed in its parent's client area", WS_CHILD,   5,   6,  10,  10, {15, 46,  25,  56}},
        {"a child's default is zero",                     WS_CHILD, DEF, DEF, DEF, DEF, {10, 40,  10,  40}},
    };
    // clang-format on
    for (const PlacementCase& c : cases) {
        HWND w = makeWindow(c.what, c.style, c.x, c.y, c.width, c.height, (c.style & WS_CHILD) ? parent : nullptr);
        ASSERT_NE(w, nullptr) << c.what;
        RECT r{};
        GetWindowRect(w, &r);
        EXPECT_TRUE(EqualRect(&r, &c.expected))
            << c.what << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(WindowMessagesTest, ABorderIsOnePixelOutsideTheClientArea) {
    openScreen();
    HWND w = makeWindow("framed", WS_VISIBLE | WS_BORDER, 20, 50, 40, 30);
    RECT client{};
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 38);
    EXPECT_EQ(client.bottom, 28);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.x, 21);
    EXPECT_EQ(origin.y, 51);
    EXPECT_EQ(screenPixel(20, 50), pixel(0, 0, 0));
    EXPECT_EQ(screenPixel(59, 79), pixel(0, 0, 0));
    EXPECT_EQ(screenPixel(21, 51), pixel(255, 255, 255)) << "the client area is erased with the class brush";
}

struct CreateFailure {
    const char* what;
    const WCHAR* className;
    DWORD style;
    bool withParent;
    bool staleParent;
    DWORD error;
};

TEST_F(WindowMessagesTest, CreationFailuresAnswerNullWithTheirError) {
    openScreen();
    HWND stale = makeWindow("stale", 0, 0, 0, 10, 10);
    DestroyWindow(stale);
    HWND parent = makeWindow("parent", 0, 0, 0, 10, 10);
    // clang-format off
    const CreateFailure cases[] = {
        {"unknown class",        u"NoSuchClass",  0,        false, false, ERROR_CANNOT_FIND_WND_CLASS},
        {"null class",           nullptr,         0,        false, false, ERROR_CANNOT_FIND_WND_CLASS},
        {"child without parent", u"LoggedWindow", WS_CHILD, false, false, ERROR_TLW_WITH_WSCHILD},
        {"stale parent",         u"LoggedWindow", WS_CHILD, true,  true,  ERROR_INVALID_WINDOW_HANDLE},
    };
    // clang-format on
    for (const CreateFailure& c : cases) {
        SetLastError(0);
        HWND w = CreateWindowExW(0, c.className, u"x", c.style, 0, 0, 5, 5,
                                 c.withParent ? (c.staleParent ? stale : parent) : nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(w, nullptr) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
}

// Documented: WM_DESTROY to the parent before its children, and a destroyed handle refused. The layer's choice: the
// children in creation order, depth first.
TEST_F(WindowMessagesTest, DestroyingAParentWithChildren) {
    openScreen();
    HWND main = makeWindow("main", WS_VISIBLE, 0, 30, 100, 100);
    HWND first = makeWindow("first", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, main);
    makeWindow("inner", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, first);
    makeWindow("second", WS_CHILD | WS_VISIBLE, 30, 0, 20, 20, main);
    pumpPending();
    clearLog();
    EXPECT_TRUE(DestroyWindow(main));
    EXPECT_EQ(logged(), (Lines{"main WM_ACTIVATE", "main WM_KILLFOCUS", "main WM_DESTROY", "first WM_DESTROY",
                               "inner WM_DESTROY", "second WM_DESTROY"}));
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(first));
    SetLastError(0);
    EXPECT_FALSE(DestroyWindow(main));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowMessagesTest, DestroyingAChildLeavesItsParent) {
    openScreen();
    HWND main = makeWindow("main", WS_VISIBLE, 0, 30, 100, 100);
    HWND child = makeWindow("child", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, main);
    SetFocus(child);
    clearLog();
    DestroyWindow(child);
    EXPECT_EQ(logged(), (Lines{"child WM_KILLFOCUS", "child WM_DESTROY"}));
    EXPECT_TRUE(IsWindow(main));
    EXPECT_EQ(GetWindow(main, GW_CHILD), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowMessagesTest, DestroyingAnOwnerDestroysWhatItOwnsFirst) {
    openScreen();
    HWND main = makeWindow("main", WS_VISIBLE, 0, 30, 100, 100);
    HWND owned = makeWindow("owned", WS_POPUP | WS_VISIBLE, 10, 40, 50, 50, main);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), main);
    clearLog();
    DestroyWindow(main);
    const Lines destroyed = logged({WM_DESTROY});
    EXPECT_EQ(destroyed, (Lines{"owned WM_DESTROY", "main WM_DESTROY"}));
}

// Documented: the owner is activated when what it owns goes. The layer's choice: the order of the deactivation, the
// activation and the focus messages.
TEST_F(WindowMessagesTest, ActivationGoesBackToTheOwnerWhenAnOwnedWindowGoes) {
    openScreen();
    HWND main = makeWindow("main", WS_VISIBLE, 0, 30, 100, 100);
    HWND owned = makeWindow("owned", WS_POPUP | WS_VISIBLE, 10, 40, 50, 50, main);
    EXPECT_EQ(GetActiveWindow(), owned);
    clearLog();
    DestroyWindow(owned);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), main);
    EXPECT_EQ(
        logged({WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_DESTROY}),
        (Lines{"owned WM_ACTIVATE", "main WM_ACTIVATE", "owned WM_KILLFOCUS", "main WM_SETFOCUS", "owned WM_DESTROY"}));
}

TEST_F(WindowMessagesTest, CloseThroughDefWindowProcDestroys) {
    openScreen();
    HWND main = makeWindow("main", WS_VISIBLE, 0, 30, 100, 100);
    clearLog();
    PostMessageW(main, WM_CLOSE, 0, 0);
    runMessageLoop();
    EXPECT_EQ(logged({WM_CLOSE, WM_DESTROY}), (Lines{"main WM_CLOSE", "main WM_DESTROY"}));
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(WindowMessagesTest, PaintingAfterInvalidationWithAndWithoutErasing) {
    openScreen();
    HWND main = makeWindow("main", WS_VISIBLE, 0, 30, 100, 100);
    pumpPending();
    const std::set<UINT> painting{WM_PAINT, WM_ERASEBKGND};
    struct Case {
        BOOL erase;
        Lines expected;
    };
    const Case cases[] = {
        {TRUE, {"main WM_PAINT", "main WM_ERASEBKGND"}},
        {FALSE, {"main WM_PAINT"}},
    };
    for (const Case& c : cases) {
        clearLog();
        InvalidateRect(main, nullptr, c.erase);
        pumpPending();
        EXPECT_EQ(logged(painting), c.expected) << "erase " << c.erase;
        EXPECT_FALSE(GetUpdateRect(main, nullptr, FALSE));
    }
}

// Documented: WM_PAINT only when no other message waits, and still due after WM_QUIT.
TEST_F(WindowMessagesTest, PaintComesAfterPostedMessagesAndAfterTheQuit) {
    openScreen();
    HWND main = makeWindow("main", WS_VISIBLE, 0, 30, 100, 100);
    pumpPending();
    clearLog();
    InvalidateRect(main, nullptr, FALSE);
    PostQuitMessage(0);
    PostMessageW(main, WM_COMMAND, 1, 0);
    MSG m{};
    std::vector<UINT> order;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(m.message);
        if (m.message == WM_QUIT) break;
        DispatchMessageW(&m);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_COMMAND, WM_QUIT}));
    EXPECT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT)) << "the paint is still due after the quit";
}

TEST_F(WindowMessagesTest, UpdateWindowPaintsAtOnceOnlyWhenSomethingIsDue) {
    openScreen();
    HWND main = makeWindow("main", WS_VISIBLE, 0, 30, 100, 100);
    clearLog();
    UpdateWindow(main);
    EXPECT_EQ(logged({WM_PAINT, WM_ERASEBKGND}), (Lines{"main WM_PAINT", "main WM_ERASEBKGND"}));
    clearLog();
    UpdateWindow(main);
    EXPECT_EQ(logged({WM_PAINT}), Lines{});
}

TEST_F(WindowMessagesTest, ValidateRectTakesAwayWhatNeedNotBePainted) {
    openScreen();
    HWND main = makeWindow("main", WS_VISIBLE, 0, 30, 100, 100);
    pumpPending();
    const RECT a{0, 0, 10, 10};
    const RECT b{20, 20, 30, 30};
    InvalidateRect(main, &a, FALSE);
    InvalidateRect(main, &b, FALSE);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(main, &update, FALSE));
    const RECT both{0, 0, 30, 30};
    EXPECT_TRUE(EqualRect(&update, &both));
    const RECT top{0, 0, 30, 15};
    ValidateRect(main, &top);
    GetUpdateRect(main, &update, FALSE);
    const RECT rest{0, 15, 30, 30};
    EXPECT_TRUE(EqualRect(&update, &rest));
    ValidateRect(main, nullptr);
    EXPECT_FALSE(GetUpdateRect(main, &update, FALSE));
}

// Documented: fErase is FALSE once WM_ERASEBKGND erased the background with the class brush.
TEST_F(WindowMessagesTest, BeginPaintAnswersTheUpdateRectangleAlreadyErased) {
    openScreen();
    HWND main = makeWindow("main", WS_VISIBLE, 0, 30, 100, 100);
    pumpPending();
    RECT painted{};
    BOOL erased = TRUE;
    overrideMessages([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps{};
        BeginPaint(window, &ps);
        painted = ps.rcPaint;
        erased = ps.fErase;
        EndPaint(window, &ps);
        return 0;
    });
    const RECT part{5, 6, 25, 26};
    InvalidateRect(main, &part, TRUE);
    pumpPending();
    EXPECT_TRUE(EqualRect(&painted, &part));
    EXPECT_FALSE(erased) << "the class brush erased it";
}

TEST_F(WindowMessagesTest, SetFocusAnswersThePreviousFocusAndTellsBothWindows) {
    openScreen();
    HWND main = makeWindow("main", WS_VISIBLE, 0, 30, 100, 100);
    HWND a = makeWindow("a", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main);
    HWND b = makeWindow("b", WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, main);
    clearLog();
    EXPECT_EQ(SetFocus(a), main);
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(SetFocus(b), b);
    EXPECT_EQ(SetFocus(nullptr), b);
    EXPECT_EQ(logged(),
              (Lines{"main WM_KILLFOCUS", "a WM_SETFOCUS", "a WM_KILLFOCUS", "b WM_SETFOCUS", "b WM_KILLFOCUS"}));
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowMessagesTest, TextCallsGoThroughTheWindowsMessagesAndCutToTheBuffer) {
    openScreen();
    HWND main = makeWindow("main", 0, 0, 30, 100, 100);
    EXPECT_TRUE(SetWindowTextW(main, u"Vornik"));
    WCHAR text[4]{};
    EXPECT_EQ(GetWindowTextW(main, text, 4), 3);
    EXPECT_EQ(std::u16string(text), u"Vor");
    EXPECT_EQ(GetWindowTextLengthW(main), 6);
    EXPECT_EQ(logged({WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH}),
              (Lines{"main WM_SETTEXT", "main WM_GETTEXT", "main WM_GETTEXTLENGTH"}));
}

// The layer's choice: GWL_WNDPROC is refused (the program never asks), and ERROR_INVALID_INDEX for it and for extra
// bytes the class does not have.
TEST_F(WindowMessagesTest, WindowLongsHoldTheIdStyleAndUserDataAndRefuseOtherIndexes) {
    openScreen();
    HWND main = makeWindow("main", WS_BORDER, 0, 30, 100, 100);
    HWND child = makeWindow("child", WS_CHILD, 0, 0, 10, 10, main, 0, reinterpret_cast<HMENU>(42));
    EXPECT_EQ(GetWindowLongW(child, GWL_ID), 42);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(main, GWL_STYLE)), static_cast<DWORD>(WS_BORDER));
    EXPECT_EQ(SetWindowLongW(main, GWL_USERDATA, 7), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(GetWindowLongW(main, GWL_USERDATA), 7);
    SetLastError(0);
    EXPECT_EQ(GetWindowLongW(main, GWL_WNDPROC), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    EXPECT_EQ(GetWindowLongW(main, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX)) << "the class has no extra bytes";
}

}  // namespace

}  // namespace user_testing
