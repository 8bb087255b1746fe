// The Options dialog's procedure on the device: what it shows on opening, what each ending stores.
#include <gtest/gtest.h>

#include <aygshell.h>
#include <commctrl.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "app/game_state.h"
#include "resource.h"
#include "settings/dialog_resource.h"
#include "settings/options_dialog.h"
#include "settings/settings_store.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace {

using namespace ppc::display;

// How one run of the dialog ended, kept where the run's plain function can reach it.
struct DialogRun {
    INT_PTR result = 0;
    bool panelUpAfter = false;
};

DialogRun& lastRun() {
    static DialogRun run;
    return run;
}

bool panelIsUp() {
    SIPINFO info{};
    info.cbSize = sizeof info;
    return SHSipInfo(SPI_GETSIPINFO, 0, &info, 0) && (info.fdwFlags & SIPF_ON);
}

// As the Options command opens it, from the program's own template, once start-up has made the
// up-down class known.
int WINAPI openOptions(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    g_hInstance = instance;
    InitCommonControls();
    lastRun().result = runDialogResource(g_hInstance, IDD_OPTIONS, nullptr, OptionsDlgProc);
    lastRun().panelUpAfter = panelIsUp();
    return 0;
}

// While it is open, the dialog is the active window.
HWND dialog() {
    return GetActiveWindow();
}

void sendCommand(WORD id) {
    SendMessageW(dialog(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

class OptionsProcedure : public ::testing::Test {
protected:
    void SetUp() override {
        g_colorCount = 8;
        g_holeCount = 4;
        g_noDuplicates = 0;
    }

    // Opens the dialog headless, `script` feeding it; its end is a close request.
    DialogRun run(std::vector<ScriptCommand> script) {
        lastRun() = DialogRun{};
        EXPECT_EQ(testing_support::runHeadless(openOptions, std::move(script), root_.path()), 0);
        return lastRun();
    }

    testing_support::TempDir root_;
};

struct Opening {
    HWND dialog = nullptr;
    std::u16string title;
    UINT colours = 0;
    UINT holes = 0;
    LRESULT ticked = -1;
    LRESULT colourRange = 0;
    LRESULT holeRange = 0;
    bool colourFieldFocused = false;
    bool panelUp = false;
    RECT place{};
};

Opening lookAtTheOpenDialog() {
    Opening seen;
    HWND d = dialog();
    seen.dialog = d;
    WCHAR title[64] = {};
    GetWindowTextW(d, title, 64);
    seen.title = title;
    BOOL read = FALSE;
    seen.colours = GetDlgItemInt(d, IDC_COLORS, &read, FALSE);
    if (!read) seen.colours = 0xFFFF;
    seen.holes = GetDlgItemInt(d, IDC_HOLES, &read, FALSE);
    if (!read) seen.holes = 0xFFFF;
    seen.ticked = SendDlgItemMessageW(d, IDC_NO_DUPLICATES, BM_GETCHECK, 0, 0);
    seen.colourRange = SendDlgItemMessageW(d, IDC_COLORS_SPIN, UDM_GETRANGE, 0, 0);
    seen.holeRange = SendDlgItemMessageW(d, IDC_HOLES_SPIN, UDM_GETRANGE, 0, 0);
    seen.colourFieldFocused = GetFocus() == GetDlgItem(d, IDC_COLORS);
    seen.panelUp = panelIsUp();
    GetWindowRect(d, &seen.place);
    return seen;
}

TEST_F(OptionsProcedure, OpensOnTheSettingsWithThePanelUpAndTheFocusInTheColours) {
    const struct {
        int stored;
        LRESULT ticked;
    } flags[] = {{0, BST_UNCHECKED}, {1, BST_CHECKED}, {5, BST_CHECKED}, {-1, BST_CHECKED}};
    for (const auto& flag : flags) {
        SCOPED_TRACE(::testing::Message() << "flag " << flag.stored);
        g_noDuplicates = flag.stored;
        Opening seen;
        run({call([&seen] { seen = lookAtTheOpenDialog(); })});
        ASSERT_NE(seen.dialog, nullptr);
        EXPECT_EQ(seen.title, u"Options");
        EXPECT_EQ(seen.colours, 8u);
        EXPECT_EQ(seen.holes, 4u);
        EXPECT_EQ(seen.ticked, flag.ticked);
        // The upper limit in the low word.
        EXPECT_EQ(seen.colourRange, MAKELONG(9, 6));
        EXPECT_EQ(seen.holeRange, MAKELONG(5, 3));
        EXPECT_TRUE(seen.colourFieldFocused);
        EXPECT_TRUE(seen.panelUp);
        // The work area above the panel: from the navigation bar to the panel's top.
        EXPECT_EQ((std::vector<LONG>{seen.place.left, seen.place.top, seen.place.right, seen.place.bottom}),
                  (std::vector<LONG>{0, 26, 240, 214}));
    }
}

TEST_F(OptionsProcedure, EachWayOutThatIsNoConfirmationStoresNothing) {
    // clang-format off
    const struct {
        const char* how;
        ScriptCommand end;
        bool panelUpAfter;
    } endings[] = {
        // WM_CLOSE alone leaves the panel as it is.
        {"WM_CLOSE",        call([] { SendMessageW(dialog(), WM_CLOSE, 0, 0); }), true},
        {"IDCANCEL",        call([] { sendCommand(IDCANCEL); }),                  false},
        {"Escape",          key(VK_ESCAPE),                                       false},
        {"a close request", closeRequest(),                                       false},
    };
    // clang-format on
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.how);
        g_noDuplicates = 1;
        // The typed counts are good ones: only a confirmation would store them.
        const DialogRun seen = run({typeText(u"9"), key(VK_TAB), typeText(u"5"), press(u"Sans Doublons"), ending.end});
        EXPECT_EQ(seen.result, IDCANCEL);
        EXPECT_EQ(seen.panelUpAfter, ending.panelUpAfter);
        EXPECT_EQ(g_colorCount, 8);
        EXPECT_EQ(g_holeCount, 4);
        EXPECT_EQ(g_noDuplicates, 1);
    }
}

TEST_F(OptionsProcedure, ConfirmingStoresTheCountsAndTheFlagAsZeroOrOne) {
    const struct {
        int stored;
        WPARAM box;
        int expected;
    } cases[] = {{5, BST_CHECKED, 1}, {-1, BST_CHECKED, 1}, {7, BST_UNCHECKED, 0}, {0, BST_UNCHECKED, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flag " << c.stored << ", box " << c.box);
        g_noDuplicates = c.stored;
        const WPARAM box = c.box;
        const DialogRun seen = run({typeText(u"6"), key(VK_TAB), typeText(u"3"), call([box] {
                                        SendDlgItemMessageW(dialog(), IDC_NO_DUPLICATES, BM_SETCHECK, box, 0);
                                        sendCommand(IDOK);
                                    })});
        EXPECT_EQ(seen.result, IDOK);
        EXPECT_FALSE(seen.panelUpAfter);
        EXPECT_EQ(g_colorCount, 6);
        EXPECT_EQ(g_holeCount, 3);
        EXPECT_EQ(g_noDuplicates, c.expected);
    }
}

TEST_F(OptionsProcedure, OtherCommandsAndMessagesAreLeftToThePlatform) {
    LRESULT other = -1;
    LRESULT unknown = -1;
    const DialogRun seen = run({call([&] {
        other = OptionsDlgProc(dialog(), WM_COMMAND, MAKEWPARAM(IDC_COLORS, EN_CHANGE), 0);
        unknown = OptionsDlgProc(dialog(), WM_USER + 7, 0, 0);
    })});
    EXPECT_EQ(other, FALSE);
    EXPECT_EQ(unknown, FALSE);
    EXPECT_EQ(seen.result, IDCANCEL) << "still open until the close request";
}

}  // namespace
