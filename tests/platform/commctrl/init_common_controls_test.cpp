// InitCommonControls: the up-down class can be created afterwards, and only afterwards.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <commctrl.h>

#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

using ShellTest = shell_testing::ShellTest;

TEST_F(ShellTest, InitCommonControlsRegistersTheUpDownClass) {
    openScreen();
    const HWND main = makeWindow("main", WS_VISIBLE, 0, 26, 240, 268);
    SetLastError(0);
    EXPECT_EQ(
        CreateWindowExW(0, UPDOWN_CLASSW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 11, 14, main, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    InitCommonControls();
    InitCommonControls();
    EXPECT_NE(
        CreateWindowExW(0, UPDOWN_CLASSW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 11, 14, main, nullptr, nullptr, nullptr),
        nullptr)
        << "twice is harmless";
}

}  // namespace
