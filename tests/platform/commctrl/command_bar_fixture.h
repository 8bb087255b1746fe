// A main window with an empty menu bar, the command bar that the common controls' tests work on.
#pragma once

#include <aygshell.h>
#include <commctrl.h>

#include "shell_fixture.h"

namespace commctrl_testing {

class CommandBarTest : public shell_testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        openScreen();
        main_ = makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
        SHMENUBARINFO info{};
        info.cbSize = SHMENUBARINFO_DEVICE_SIZE;
        info.hwndParent = main_;
        info.dwFlags = SHCMBF_EMPTYBAR;
        ASSERT_TRUE(SHCreateMenuBar(&info));
        bar_ = info.hwndMB;
    }
    LRESULT addButtons(const std::vector<TBBUTTON>& buttons) {
        return SendMessageW(bar_, TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    }
    LRESULT buttonCount() { return SendMessageW(bar_, TB_BUTTONCOUNT, 0, 0); }

    HWND main_ = nullptr;
    HWND bar_ = nullptr;  // screen (0, 294) to (208, 320); its buttons from y 295
};

inline TBBUTTON imageButton(int image, int command, BYTE state = TBSTATE_ENABLED) {
    return TBBUTTON{image, command, state, TBSTYLE_BUTTON, {0, 0}, 0, 0};
}

}  // namespace commctrl_testing
