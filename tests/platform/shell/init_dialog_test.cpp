// SHInitDialog: its refusals, where each flag puts a dialog, and the dialogs that follow the panel.
// Sources: documented behaviour of SHInitDialog and its SHIDIF_ flags; the rectangles are the program's need, the
// device's screen and bars.
#include <aygshell.h>

#include <gtest/gtest.h>

#include "core/faults.h"
#include "shell_fixture.h"

namespace shell_testing {

namespace {

using Lines = std::vector<std::string>;

class InitDialogTest : public ShellTest {
protected:
    static void setPanel(bool on) {
        SIPINFO info{};
        info.cbSize = SIPINFO_DEVICE_SIZE;
        info.fdwFlags = on ? SIPF_ON : SIPF_OFF;
        ASSERT_TRUE(SHSipInfo(SPI_SETSIPINFO, 0, &info, 0));
    }
    static bool panelOn() {
        SIPINFO info{};
        info.cbSize = SIPINFO_DEVICE_SIZE;
        return SHSipInfo(SPI_GETSIPINFO, 0, &info, 0) && (info.fdwFlags & SIPF_ON);
    }
    static BOOL init(HWND dialog, DWORD flags, DWORD mask = SHIDIM_FLAGS) {
        SHINITDLGINFO info{mask, dialog, flags};
        return SHInitDialog(&info);
    }
    HWND makeDialog() { return makeWindow("dlg", WS_POPUP | WS_VISIBLE, 20, 60, 200, 100); }
};

TEST_F(InitDialogTest, BadCallsAnswerFalseWithTheirError) {
    openScreen();
    const HWND dialog = makeDialog();
    const HWND child = makeWindow("child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, dialog);
    const HWND gone = makeWindow("gone", WS_POPUP, 0, 0, 10, 10);
    DestroyWindow(gone);
    struct Case {
        const char* what;
        HWND window;
        DWORD mask;
        DWORD flags;
        DWORD error;
    };
    // clang-format off
    const Case cases[] = {
        {"a mask bit it does not know", dialog,  SHIDIM_FLAGS | 2, SHIDIF_DONEBUTTON, ERROR_INVALID_PARAMETER},
        {"no window",                   nullptr, SHIDIM_FLAGS,     SHIDIF_DONEBUTTON, ERROR_INVALID_WINDOW_HANDLE},
        {"a destroyed window",          gone,    SHIDIM_FLAGS,     SHIDIF_DONEBUTTON, ERROR_INVALID_WINDOW_HANDLE},
        {"a child window",              child,   SHIDIM_FLAGS,     SHIDIF_SIZEDLG,    ERROR_INVALID_WINDOW_HANDLE},
        {"a flag it does not know",     dialog,  SHIDIM_FLAGS,     0x40,              ERROR_INVALID_FLAGS},
    };
    // clang-format on
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(init(c.window, c.flags, c.mask)) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    EXPECT_FALSE(SHInitDialog(nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(rectText(windowRect(dialog)), "20,60,220,160") << "none of them touched the dialog";
    EXPECT_TRUE(init(dialog, SHIDIF_FULLSCREENNOMENUBAR, 0)) << "without SHIDIM_FLAGS the flags are not read";
    EXPECT_EQ(rectText(windowRect(dialog)), "20,60,220,160");
    ASSERT_TRUE(ppc::faults::configure("SHInitDialog=8"));
    EXPECT_FALSE(init(dialog, SHIDIF_FULLSCREENNOMENUBAR));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY)) << "the fault's code";
    EXPECT_EQ(rectText(windowRect(dialog)), "20,60,220,160");
}

TEST_F(InitDialogTest, WhereEachFlagPutsTheDialog) {
    openScreen();
    struct Case {
        const char* what;
        DWORD flags;
        bool panelBefore;
        const char* rect;
        bool panelAfter;
    };
    const Case cases[] = {
        {"SHIDIF_SIZEDLG, the panel down: the work area", SHIDIF_SIZEDLG, false, "0,26,240,294", false},
        {"SHIDIF_SIZEDLG, the panel up: above it", SHIDIF_SIZEDLG, true, "0,26,240,214", true},
        {"SHIDIF_SIZEDLGFULLSCREEN: the work area whatever the panel", SHIDIF_SIZEDLGFULLSCREEN, true, "0,26,240,294",
         true},
        {"SHIDIF_FULLSCREENNOMENUBAR: 240 x 294 from y 26", SHIDIF_FULLSCREENNOMENUBAR, false, "0,26,240,320", false},
        {"SHIDIF_SIPDOWN with SHIDIF_SIZEDLG: lowered, then sized", SHIDIF_SIPDOWN | SHIDIF_SIZEDLG, true,
         "0,26,240,294", false},
        {"the About box's flags", SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN | SHIDIF_FULLSCREENNOMENUBAR, true, "0,26,240,320",
         false},
        {"the Options dialog's flags", SHIDIF_DONEBUTTON | SHIDIF_SIZEDLG, true, "0,26,240,214", true},
        {"SHIDIF_DONEBUTTON alone does not move it", SHIDIF_DONEBUTTON, true, "20,60,220,160", true},
    };
    for (const Case& c : cases) {
        setPanel(c.panelBefore);
        const HWND dialog = makeDialog();
        EXPECT_TRUE(init(dialog, c.flags)) << c.what;
        EXPECT_EQ(rectText(windowRect(dialog)), c.rect) << c.what;
        EXPECT_EQ(panelOn(), c.panelAfter) << c.what;
        const bool ok = (static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)) & WS_EX_CAPTIONOKBTN) != 0;
        EXPECT_EQ(ok, (c.flags & SHIDIF_DONEBUTTON) != 0) << c.what;
        DestroyWindow(dialog);
    }
}

TEST_F(InitDialogTest, ASizedDialogFollowsThePanelUntilItIsPlacedOtherwise) {
    openScreen();
    const HWND dialog = makeDialog();
    ASSERT_TRUE(init(dialog, SHIDIF_SIZEDLG));
    clearNotes();
    setPanel(true);
    EXPECT_EQ(rectText(windowRect(dialog)), "0,26,240,214");
    EXPECT_EQ(notes({WM_SIZE, WM_SETTINGCHANGE}), (Lines{"dlg WM_SIZE 240x188", "dlg WM_SETTINGCHANGE 224"}))
        << "sized before it hears of the change";
    setPanel(false);
    EXPECT_EQ(rectText(windowRect(dialog)), "0,26,240,294");
    ASSERT_TRUE(init(dialog, SHIDIF_SIZEDLGFULLSCREEN));
    setPanel(true);
    EXPECT_EQ(rectText(windowRect(dialog)), "0,26,240,294") << "no longer follows";
}

TEST_F(InitDialogTest, TheDoneButtonShowsOkAtTheNavigationBarsRight) {
    openScreen();
    const HWND dialog = makeDialog();
    SetWindowTextW(dialog, u"Options");
    ASSERT_TRUE(init(dialog, SHIDIF_DONEBUTTON));
    pump();
    EXPECT_EQ(screenPixel(204, 4), 0xFFFFFFu) << "the ok button's white frame";
    EXPECT_EQ(screenPixel(235, 21), 0xFFFFFFu);
    EXPECT_EQ(screenPixel(205, 5), sysColour(COLOR_ACTIVECAPTION)) << "its face, the bar's blue";
}

}  // namespace

}  // namespace shell_testing
