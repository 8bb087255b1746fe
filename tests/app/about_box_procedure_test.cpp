// The About box's procedure on the device: its place, its title, and what each way of ending it answers.
#include <gtest/gtest.h>

#include <aygshell.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/about_box.h"
#include "app/game_state.h"
#include "resource.h"
#include "settings/dialog_resource.h"
#include "settings/settings_store.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace {

using namespace ppc::display;

// What one run of the box saw, kept where the run's plain functions can reach it.
struct AboutRun {
    HWND dialog = nullptr;
    INT_PTR result = 0;
    bool panelUpWhileOpen = true;
    std::u16string title;
    RECT place{};
};

AboutRun& lastRun() {
    static AboutRun run;
    return run;
}

// The panel is up when the box opens, as the Options dialog or its button may have left it.
int WINAPI openAbout(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    g_hInstance = instance;
    SIPINFO info{};
    info.cbSize = sizeof info;
    info.fdwFlags = SIPF_ON;
    SHSipInfo(SPI_SETSIPINFO, 0, &info, 0);
    lastRun().result = runDialogResource(g_hInstance, IDD_ABOUT, nullptr, AboutDlgProc);
    return 0;
}

// While it is open, the box is the active window.
void lookAtTheOpenBox() {
    AboutRun& run = lastRun();
    run.dialog = GetActiveWindow();
    WCHAR title[64] = {};
    GetWindowTextW(run.dialog, title, 64);
    run.title = title;
    GetWindowRect(run.dialog, &run.place);
    SIPINFO info{};
    info.cbSize = sizeof info;
    run.panelUpWhileOpen = SHSipInfo(SPI_GETSIPINFO, 0, &info, 0) && (info.fdwFlags & SIPF_ON);
}

class AboutProcedure : public ::testing::Test {
protected:
    AboutRun run(ScriptCommand end) {
        lastRun() = AboutRun{};
        g_colorCount = 7;
        g_holeCount = 4;
        g_noDuplicates = 0;
        EXPECT_EQ(testing_support::runHeadless(openAbout, {call(lookAtTheOpenBox), std::move(end)}, root_.path()), 0);
        return lastRun();
    }

    testing_support::TempDir root_;
};

TEST_F(AboutProcedure, EachEndingAnswersItsOwnIdentifierAndTouchesNothingElse) {
    // clang-format off
    const struct {
        const char* how;
        ScriptCommand end;
        INT_PTR result;
    } endings[] = {
        {"the navigation bar's ok", press(u"ok"),                                                          IDOK},
        {"WM_CLOSE",                call([] { SendMessageW(lastRun().dialog, WM_CLOSE, 0, 0); }),          IDCANCEL},
        {"IDCANCEL",                call([] { SendMessageW(lastRun().dialog, WM_COMMAND, IDCANCEL, 0); }), IDCANCEL},
        {"Escape",                  key(VK_ESCAPE),                                                        IDCANCEL},
        {"a close request",         closeRequest(),                                                        IDCANCEL},
    };
    // clang-format on
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.how);
        const AboutRun seen = run(ending.end);
        ASSERT_NE(seen.dialog, nullptr);
        EXPECT_EQ(seen.result, ending.result);
        EXPECT_EQ(seen.title, u"A propos de Vornik");
        // Full screen below the navigation bar, over the menu bar's place; the panel lowered.
        EXPECT_EQ((std::vector<LONG>{seen.place.left, seen.place.top, seen.place.right, seen.place.bottom}),
                  (std::vector<LONG>{0, 26, 240, 320}));
        EXPECT_FALSE(seen.panelUpWhileOpen);
        EXPECT_EQ(g_colorCount, 7);
        EXPECT_EQ(g_holeCount, 4);
        EXPECT_EQ(g_noDuplicates, 0);
        EXPECT_FALSE(std::filesystem::exists(root_ / "user.reg"));
        EXPECT_FALSE(std::filesystem::exists(root_.path() / "Program Files" / "Vornik" / "Vornik.dta"));
    }
}

TEST_F(AboutProcedure, OtherCommandsAndMessagesAreLeftToThePlatform) {
    BOOL other = TRUE;
    BOOL unknown = TRUE;
    const AboutRun seen = run(call([&] {
        other = AboutDlgProc(lastRun().dialog, WM_COMMAND, MAKEWPARAM(IDC_CREDITS, 0), 0);
        unknown = AboutDlgProc(lastRun().dialog, WM_USER + 7, 0, 0);
    }));
    EXPECT_EQ(other, FALSE);
    EXPECT_EQ(unknown, FALSE);
    EXPECT_EQ(seen.result, IDCANCEL) << "still open until the close request";
}

}  // namespace
