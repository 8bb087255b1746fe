// The navigation bar's "ok": for which window it shows, how it looks pressed, what a tap sends.
// Sources: the program's need: the device's navigation bar, its title and its ok (SHIDIF_DONEBUTTON), which sends
// IDOK; how it looks pressed is the layer's choice.
#include <aygshell.h>

#include <gtest/gtest.h>

#include "shell/chrome.h"
#include "shell_fixture.h"
#include "user/input.h"

namespace shell_testing {

namespace {

using ppc::display::call;
using ppc::display::press;
using ppc::display::tap;
using Lines = std::vector<std::string>;

constexpr LPARAM at(int x, int y) {
    return MAKELPARAM(x, y);
}

TEST_F(ShellTest, OkShowsOnlyForTheActiveWindowThatAskedForIt) {
    openScreen();
    struct Case {
        const char* what;
        DWORD exStyle;
        bool shows;
    };
    // clang-format off
    const Case cases[] = {
        {"WS_EX_CAPTIONOKBTN in its style",                   WS_EX_CAPTIONOKBTN,                 true},
        {"with WS_EX_TOPMOST as the Options template has it", WS_EX_CAPTIONOKBTN | WS_EX_TOPMOST, true},
        {"a window that did not ask",                         0,                                  false},
    };
    // clang-format on
    const HWND main = makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    for (const Case& c : cases) {
        const HWND dialog = makeWindow("dlg", WS_POPUP | WS_VISIBLE, 0, 26, 240, 268, main, c.exStyle);
        POINT centre{};
        EXPECT_EQ(ppc::user::findLabelledTarget(u"ok", &centre), c.shows) << c.what;
        if (c.shows) {
            EXPECT_EQ(rectText(RECT{centre.x, centre.y, 0, 0}), "220,13,0,0") << c.what;
        }
        DestroyWindow(dialog);
        EXPECT_FALSE(ppc::user::findLabelledTarget(u"ok", &centre)) << "the main window is active again: " << c.what;
    }
}

TEST_F(ShellTest, OkShowsPressedWhileTheStylusIsOnItAndSendsIdOkWhenItComesUpThere) {
    openScreen();
    const HWND dialog = makeWindow("dlg", WS_POPUP | WS_VISIBLE, 0, 26, 240, 268, nullptr, WS_EX_CAPTIONOKBTN);
    const HWND bar = ppc::shell::navigationBar();
    pump();
    EXPECT_EQ(screenPixel(210, 13), sysColour(COLOR_ACTIVECAPTION)) << "at rest: blue inside a white frame";
    clearNotes();
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at(210, 13));
    pump();
    EXPECT_EQ(screenPixel(210, 13), 0xFFFFFFu) << "pressed: white";
    SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, at(100, 13));
    pump();
    EXPECT_EQ(screenPixel(210, 13), sysColour(COLOR_ACTIVECAPTION)) << "the stylus slid off";
    SendMessageW(bar, WM_LBUTTONUP, 0, at(100, 13));
    pump();
    EXPECT_EQ(notes({WM_COMMAND}), Lines{}) << "coming up elsewhere sends nothing";
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at(210, 13));
    SendMessageW(bar, WM_LBUTTONUP, 0, at(210, 13));
    pump();
    EXPECT_EQ(notes({WM_COMMAND}), (Lines{"dlg WM_COMMAND 1 0 from a window"})) << "IDOK, BN_CLICKED";
    EXPECT_EQ(GetActiveWindow(), dialog) << "the bar never takes the activation";
}

TEST_F(ShellTest, PressOkAndATapOnOkEachSendIdOkWithTheTitleShownInWhite) {
    std::uint32_t titlePixels = 0;
    openScreen({
        call([&] {
            for (int y = 0; y < 26; ++y) {
                for (int x = 0; x < 200; ++x) titlePixels += screenPixel(x, y) == 0xFFFFFFu ? 1 : 0;
            }
        }),
        press(u"ok"),
        tap(220, 13),
    });
    makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    makeWindow("Réglages", WS_POPUP | WS_VISIBLE, 0, 26, 240, 268, nullptr, WS_EX_CAPTIONOKBTN);
    clearNotes();
    runUntilQuit();
    EXPECT_GT(titlePixels, 20u) << "the title in white";
    EXPECT_EQ(notes({WM_COMMAND}),
              (Lines{"Réglages WM_COMMAND 1 0 from a window", "Réglages WM_COMMAND 1 0 from a window"}));
}

}  // namespace

}  // namespace shell_testing
