// SHCreateMenuBar: its failures, where its bar shows and when, its buttons' labels and commands.
// Sources: documented behaviour of SHCreateMenuBar (SHMENUBARINFO, its sizes, its buttons' commands), unless a test
// says otherwise; where the bar shows and how it looks are the program's need, the device's bottom bar.
#include <aygshell.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "core/faults.h"
#include "shell_fixture.h"
#include "shell_test_resources.h"
#include "user/input.h"

namespace shell_testing {

namespace {

using ppc::display::call;
using ppc::display::press;

class MenuBarTest : public ShellTest {
protected:
    HWND makeMain() {
        return makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    }
    static SHMENUBARINFO barInfo(HWND parent, UINT id) {
        SHMENUBARINFO info{};
        info.cbSize = SHMENUBARINFO_DEVICE_SIZE;
        info.hwndParent = parent;
        info.nToolBarId = id;
        info.hInstRes = GetModuleHandleW(nullptr);
        return info;
    }
    static HWND makeBar(HWND parent, UINT id) {
        SHMENUBARINFO info = barInfo(parent, id);
        return SHCreateMenuBar(&info) ? info.hwndMB : nullptr;
    }
};

TEST_F(MenuBarTest, FailuresAnswerFalseWithTheirErrorAndNoBar) {
    openScreen();
    const HWND main = makeMain();
    const HWND child = makeWindow("child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main);
    const HWND gone = makeWindow("gone", WS_POPUP, 0, 0, 10, 10);
    DestroyWindow(gone);
    struct Case {
        const char* what;
        DWORD size;
        HWND parent;
        UINT id;
        DWORD flags;
        int bitmaps;  // images asked for from a bitmap the module lacks
        HINSTANCE module;
        DWORD error;
    };
    const HINSTANCE own = GetModuleHandleW(nullptr);
    const auto notAModule = reinterpret_cast<HINSTANCE>(main);
    const Case cases[] = {
        {"cbSize 0", 0, main, IDR_TEST_BAR, 0, 0, own, ERROR_INVALID_PARAMETER},
        {"cbSize 35", 35, main, IDR_TEST_BAR, 0, 0, own, ERROR_INVALID_PARAMETER},
        {"cbSize 37", 37, main, IDR_TEST_BAR, 0, 0, own, ERROR_INVALID_PARAMETER},
        {"a null parent", 36, nullptr, IDR_TEST_BAR, 0, 0, own, ERROR_INVALID_WINDOW_HANDLE},
        {"a destroyed parent", 36, gone, IDR_TEST_BAR, 0, 0, own, ERROR_INVALID_WINDOW_HANDLE},
        {"a child window as parent", 36, child, IDR_TEST_BAR, 0, 0, own, ERROR_INVALID_WINDOW_HANDLE},
        {"a flag the layer does not have", 36, main, IDR_TEST_BAR, SHCMBF_HMENU, 0, own, ERROR_INVALID_FLAGS},
        {"no such description", 36, main, IDR_MISSING_BAR, 0, 0, own, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a handle that is no module", 36, main, IDR_TEST_BAR, 0, 0, notAModule, ERROR_INVALID_HANDLE},
        {"a description cut short", 36, main, IDR_SHORT_BAR, 0, 0, own, ERROR_INVALID_DATA},
        {"a style no bar button has", 36, main, IDR_BAD_STYLE_BAR, 0, 0, own, ERROR_INVALID_DATA},
        {"its menu missing", 36, main, IDR_NO_MENU_BAR, 0, 0, own, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a popup its menu lacks", 36, main, IDR_BAD_POPUP_BAR, 0, 0, own, ERROR_INVALID_DATA},
        {"a caption the strings lack", 36, main, IDR_NO_CAPTION_BAR, 0, 0, own, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"images from a missing bitmap", 36, main, IDR_TEST_BAR, 0, 3, own, ERROR_RESOURCE_NAME_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SHMENUBARINFO info = barInfo(c.parent, c.id);
        info.cbSize = c.size;
        info.dwFlags = c.flags;
        info.hInstRes = c.module;
        info.nBmpId = 9999;
        info.cBmpImages = c.bitmaps;
        SetLastError(0);
        EXPECT_FALSE(SHCreateMenuBar(&info)) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        EXPECT_EQ(info.hwndMB, nullptr) << c.what;
    }
    SetLastError(0);
    EXPECT_FALSE(SHCreateMenuBar(nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << "no structure";
}

// The layer's own: faults on request.
TEST_F(MenuBarTest, AFaultFailsItWithTheFaultsCode) {
    openScreen();
    const HWND main = makeMain();
    ASSERT_TRUE(ppc::faults::configure("SHCreateMenuBar=8"));
    SHMENUBARINFO info = barInfo(main, IDR_TEST_BAR);
    EXPECT_FALSE(SHCreateMenuBar(&info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(info.hwndMB, nullptr);
}

TEST_F(MenuBarTest, EitherStructureSizeIsTakenASecondBarReplacesTheFirstAndAnEmptyBarReadsNothing) {
    openScreen();
    const HWND main = makeMain();
    SHMENUBARINFO fromRcdata = barInfo(main, IDR_RCDATA_BAR);
    ASSERT_TRUE(SHCreateMenuBar(&fromRcdata));
    EXPECT_EQ(SendMessageW(fromRcdata.hwndMB, TB_BUTTONCOUNT, 0, 0), 1);
    SHMENUBARINFO ownSize = barInfo(main, IDR_TEST_BAR);
    ownSize.cbSize = sizeof(SHMENUBARINFO);
    ASSERT_TRUE(SHCreateMenuBar(&ownSize));
    EXPECT_FALSE(IsWindow(fromRcdata.hwndMB)) << "a window's second bar replaces its first";
    SHMENUBARINFO empty = barInfo(main, IDR_MISSING_BAR);
    empty.dwFlags = SHCMBF_EMPTYBAR | SHCMBF_COLORBK;
    empty.clrBk = RGB(10, 20, 30);
    ASSERT_TRUE(SHCreateMenuBar(&empty)) << "an empty bar reads no resource";
    EXPECT_EQ(SendMessageW(empty.hwndMB, TB_BUTTONCOUNT, 0, 0), 0);
    pump();
    EXPECT_EQ(screenPixel(100, 310), pixel(10, 20, 30)) << "SHCMBF_COLORBK: its own ground";
}

TEST_F(MenuBarTest, ShowsOnTheBottomBarOnlyWhileItsWindowIsActive) {
    openScreen();
    const HWND main = makeMain();
    const HWND bar = makeBar(main, IDR_TEST_BAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsWindowVisible(bar));
    EXPECT_EQ(rectText(windowRect(bar)), "0,294,208,320") << "the panel's button keeps the far right";
    const HWND other = makeWindow("other", WS_POPUP | WS_VISIBLE, 0, 26, 240, 100);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_FALSE(IsWindowVisible(bar));
    DestroyWindow(other);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_TRUE(IsWindowVisible(bar));
    const HWND hiddenParent = makeWindow("hidden", WS_POPUP, 0, 26, 240, 100);
    const HWND hiddenBar = makeBar(hiddenParent, IDR_TEST_BAR);
    EXPECT_FALSE(IsWindowVisible(hiddenBar)) << "made for a window that is not active";
    DestroyWindow(main);
    EXPECT_FALSE(IsWindow(bar)) << "destroyed with its window";
    EXPECT_TRUE(IsWindow(hiddenBar));
}

TEST_F(MenuBarTest, TextButtonsShowTheirCaptionsAsLabelsAndSendTheirCommands) {
    HWND main = nullptr;
    POINT menu{}, help{};
    bool found = false;
    openScreen({
        call([&] {
            found = ppc::user::findLabelledTarget(u"Menu", &menu) && ppc::user::findLabelledTarget(u"Aide", &help);
        }),
        press(u"Aide"),
    });
    main = makeMain();
    ASSERT_NE(makeBar(main, IDR_TWO_BUTTON_BAR), nullptr);
    clearNotes();
    runUntilQuit();
    ASSERT_TRUE(found) << "the caption \"&Aide\" is shown as \"Aide\"";
    EXPECT_EQ(menu.x, 24) << "Menu: x 0 to 48, the bar's height below its top line";
    EXPECT_EQ(menu.y, 307);
    EXPECT_EQ(help.x, 72) << "Aide: 48 to 96";
    EXPECT_EQ(notes({WM_COMMAND}), (std::vector<std::string>{"main WM_COMMAND 620 0 from a window"}));
}

TEST_F(MenuBarTest, MenuOpensItsPopupJustAboveTheBarAndTheItemReachesTheWindow) {
    std::uint32_t corner = 0, belowCorner = 0, aboveFrame = 0;
    int frameTop = -1;
    openScreen({
        press(u"Menu"),
        call([&] {
            corner = screenPixel(0, 293);
            belowCorner = screenPixel(0, 294);
            for (int y = 292; y > 26 && frameTop < 0; --y) {
                if (screenPixel(1, y) != 0x000000) continue;
                frameTop = y;  // the frame's top row: black across
            }
            aboveFrame = screenPixel(1, frameTop - 1);
        }),
        press(u"Saisie"),
    });
    const HWND main = makeMain();
    ASSERT_NE(makeBar(main, IDR_TEST_BAR), nullptr);
    clearNotes();
    runUntilQuit();
    EXPECT_EQ(corner, 0x000000u) << "the popup's frame ends on the row above the bar";
    EXPECT_EQ(belowCorner, sysColour(COLOR_BTNSHADOW)) << "the bar's top line";
    EXPECT_GT(frameTop, 26);
    EXPECT_EQ(aboveFrame, 0xFFFFFFu) << "the main window above the popup";
    EXPECT_EQ(notes({WM_COMMAND}), (std::vector<std::string>{"main WM_COMMAND 612 0"}));
}

}  // namespace

}  // namespace shell_testing
