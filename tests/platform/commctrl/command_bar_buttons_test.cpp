// The command bar's buttons: TB_ADDBUTTONS and its refusals, TB_ENABLEBUTTON, and taps on them.
// Sources: documented behaviour of the command bar (TB_ADDBUTTONS, TB_ENABLEBUTTON, WM_COMMAND of a button), unless a
// test says otherwise; how it looks, in pixels, is the layer's choice, drawn for the program's screens.
#include <gtest/gtest.h>

#include "command_bar_fixture.h"
#include "command_bar_test_resources.h"
#include "core/faults.h"

namespace commctrl_testing {

namespace {

using shell_testing::sysColour;
using Lines = std::vector<std::string>;

class CommandBarButtonsTest : public CommandBarTest {
protected:
    // Three image buttons of the program's strip, commands 1 to 3, at x 0, 24 and 48.
    void addThree() {
        ASSERT_EQ(CommandBar_AddBitmap(bar_, GetModuleHandleW(nullptr), IDB_TEST_STRIP, 3, 16, 16), 0);
        ASSERT_TRUE(addButtons({imageButton(0, 1), imageButton(1, 2), imageButton(2, 3)}));
        pump();
    }
    // The stylus on the bar at its client point, as the layer delivers it.
    void stylus(UINT message, int x, int y) {
        SendMessageW(bar_, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
        pump();
    }
};

TEST_F(CommandBarButtonsTest, AddButtonsRefusesABadArrayAndAddsNothingThen) {
    struct Case {
        const char* what;
        WPARAM count;
        std::vector<TBBUTTON> buttons;  // empty: a null array
        UINT structSize;
        BOOL result;
        LRESULT countAfter;
    };
    const TBBUTTON good = imageButton(0, 10);
    TBBUTTON checkBox = good;
    checkBox.fsStyle = TBSTYLE_CHECK;
    TBBUTTON negativeImage = good;
    negativeImage.iBitmap = -5;
    TBBUTTON stringIndex = good;
    stringIndex.iString = 3;
    TBBUTTON pressedState = good;
    pressedState.fsState = TBSTATE_ENABLED | TBSTATE_PRESSED;
    const TBBUTTON separator{0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {0, 0}, 0, 0};
    const auto own = static_cast<UINT>(sizeof(TBBUTTON));
    // clang-format off
    const Case cases[] = {
        {"no buttons",                               0,                       {},                            own, TRUE,  0},
        {"a null array",                             3,                       {},                            own, FALSE, 0},
        {"a count beyond any bar",                   33,                      {good},                        own, FALSE, 0},
        {"the largest count",                        static_cast<WPARAM>(-1), {good},                        own, FALSE, 0},
        {"a style the command bar has not",          3,                       {good, checkBox, good},        own, FALSE, 0},
        {"a negative image",                         1,                       {negativeImage},               own, FALSE, 0},
        {"an index into a string pool there is not", 1,                       {stringIndex},                 own, FALSE, 0},
        {"a state a new button cannot have",         1,                       {pressedState},                own, FALSE, 0},
        {"a button structure size it does not know", 1,                       {good},                        12,  FALSE, 0},
        {"the device's structure size",              1,                       {good},                        20,  TRUE,  1},
        {"three buttons and a gap",                  4,                       {good, good, separator, good}, own, TRUE,  5},
    };
    // clang-format on
    for (const Case& c : cases) {
        SendMessageW(bar_, TB_BUTTONSTRUCTSIZE, c.structSize, 0);
        SetLastError(0);
        const LPARAM array = c.buttons.empty() ? 0 : reinterpret_cast<LPARAM>(c.buttons.data());
        EXPECT_EQ(SendMessageW(bar_, TB_ADDBUTTONS, c.count, array), c.result) << c.what;
        if (!c.result) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.what;
        }
        EXPECT_EQ(buttonCount(), c.countAfter) << c.what;
    }
    ASSERT_TRUE(ppc::faults::configure("TB_ADDBUTTONS=8"));
    EXPECT_FALSE(addButtons({good}));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY)) << "the fault's code";
}

TEST_F(CommandBarButtonsTest, AButtonShowsPressedWhileTheStylusIsOnItAndActsWhenItComesUpThere) {
    addThree();
    const std::uint32_t face = sysColour(COLOR_BTNFACE);
    const std::uint32_t pressed = sysColour(COLOR_HIGHLIGHT);
    EXPECT_EQ(screenPixel(26, 296), face);
    clearNotes();
    stylus(WM_LBUTTONDOWN, 36, 13);
    EXPECT_EQ(screenPixel(26, 296), pressed) << "the second button, pressed";
    EXPECT_EQ(screenPixel(2, 296), face);
    stylus(WM_MOUSEMOVE, 60, 13);
    EXPECT_EQ(screenPixel(26, 296), face) << "slid onto the third: neither shows pressed";
    EXPECT_EQ(screenPixel(50, 296), face);
    stylus(WM_LBUTTONUP, 60, 13);
    EXPECT_EQ(notes({WM_COMMAND}), Lines{}) << "up on another button";
    stylus(WM_LBUTTONDOWN, 36, 13);
    stylus(WM_MOUSEMOVE, 40, 20);
    stylus(WM_LBUTTONUP, 40, 20);
    EXPECT_EQ(screenPixel(26, 296), face);
    EXPECT_EQ(notes({WM_COMMAND}), (Lines{"main WM_COMMAND 2 0 from a window"}));
}

TEST_F(CommandBarButtonsTest, ADisabledButtonIsGreyedAndSendsNothing) {
    addThree();
    EXPECT_TRUE(SendMessageW(bar_, TB_ENABLEBUTTON, 1, MAKELONG(FALSE, 0)));
    pump();
    int coloured = 0;
    for (int y = 299; y < 315; ++y) {
        for (int x = 4; x < 20; ++x) {
            const std::uint32_t p = screenPixel(x, y);
            coloured += p != sysColour(COLOR_BTNFACE) && p != sysColour(COLOR_BTNSHADOW) ? 1 : 0;
        }
    }
    EXPECT_EQ(coloured, 0) << "the image in the shadow's grey";
    clearNotes();
    stylus(WM_LBUTTONDOWN, 12, 13);
    stylus(WM_LBUTTONUP, 12, 13);
    EXPECT_EQ(notes({WM_COMMAND}), Lines{});
    EXPECT_TRUE(SendMessageW(bar_, TB_ENABLEBUTTON, 1, MAKELONG(TRUE, 0)));
    stylus(WM_LBUTTONDOWN, 12, 13);
    stylus(WM_LBUTTONUP, 12, 13);
    EXPECT_EQ(notes({WM_COMMAND}), (Lines{"main WM_COMMAND 1 0 from a window"}));
    SetLastError(0);
    EXPECT_FALSE(SendMessageW(bar_, TB_ENABLEBUTTON, 99, MAKELONG(TRUE, 0))) << "no such command";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(CommandBarButtonsTest, NothingActsWhileItsWindowIsDisabledAsUnderAModalBox) {
    addThree();
    EnableWindow(main_, FALSE);
    clearNotes();
    stylus(WM_LBUTTONDOWN, 12, 13);
    EXPECT_EQ(screenPixel(2, 296), sysColour(COLOR_BTNFACE)) << "not even pressed";
    stylus(WM_LBUTTONUP, 12, 13);
    EXPECT_EQ(notes({WM_COMMAND}), Lines{});
}

}  // namespace

}  // namespace commctrl_testing
