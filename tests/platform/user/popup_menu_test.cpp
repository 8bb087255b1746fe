// TrackPopupMenuEx: owner-drawn palettes and text menus, picked and dismissed by stylus, keys and closes.
// Sources: documented behaviour of TrackPopupMenuEx (TPM_ flags, WM_MEASUREITEM and WM_DRAWITEM, TPM_RETURNCMD),
// unless a test says otherwise; the menu's look, its frame and how a stylus and keys drive it are the layer's choice,
// made for the program's palette.
#include <optional>

#include <gtest/gtest.h>
#include <windows.h>

#include "display/display.h"
#include "user/window_object.h"
#include "window_test_fixture.h"

namespace user_testing {

namespace {

using ppc::display::call;
using ppc::display::closeRequest;
using ppc::display::key;
using ppc::display::press;
using ppc::display::tap;
using Lines = std::vector<std::string>;

constexpr int kSwatchWidth = 40;
constexpr int kSwatchHeight = 20;

std::optional<RECT> openPopupRect() {
    for (HWND top : ppc::user::topLevelWindows()) {
        WCHAR name[16]{};
        GetClassNameW(top, name, 16);
        if (std::u16string(name) == u"#32768" && IsWindowVisible(top)) {
            RECT r{};
            GetWindowRect(top, &r);
            return r;
        }
    }
    return std::nullopt;
}

class PopupMenuTest : public WindowLayerTest {
protected:
    // A palette of `count` owner-drawn swatches, 100 + i, data i; a text menu when `text` is set.
    void makePalette(int count) {
        menu = CreatePopupMenu();
        for (int i = 0; i < count; ++i) {
            InsertMenuW(menu, 0xFFFFFFFF, MF_BYPOSITION | MF_OWNERDRAW, 100 + static_cast<UINT_PTR>(i),
                        reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(i)));
        }
    }
    void makeTextMenu() {
        menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 40019, u"Nouvelle partie");
        AppendMenuW(menu, MF_STRING, 40018, u"&Options");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING | MF_GRAYED, 40017, u"Grisé");
        AppendMenuW(menu, MF_STRING, 40016, u"Quitter");
    }

    // The main window fills the work area; a stylus down on it opens the menu at the point.
    HWND makeOwner(UINT flags = TPM_RETURNCMD) {
        overrideMessages(
            [this, flags](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
                switch (message) {
                    case WM_LBUTTONDOWN:
                    case WM_LBUTTONUP:
                        ownerStylus.push_back(messageName(message));
                        if (message == WM_LBUTTONDOWN && opensMenu) {
                            POINT at{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
                            ClientToScreen(window, &at);
                            results.push_back(TrackPopupMenuEx(menu, flags, at.x, at.y, window, nullptr));
                        }
                        return 0;
                    case WM_MEASUREITEM: {
                        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                        measured.push_back(wParam == 0 && measure->CtlType == ODT_MENU);
                        measure->itemWidth = kSwatchWidth;
                        measure->itemHeight = kSwatchHeight;
                        return 0;
                    }
                    case WM_DRAWITEM: {
                        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
                        drawn.push_back(std::to_string(draw->itemID) +
                                        ((draw->itemState & ODS_SELECTED) ? " selected" : ""));
                        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 40 + 20 * draw->itemData));
                        FillRect(draw->hDC, &draw->rcItem, brush);
                        DeleteObject(brush);
                        return 0;
                    }
                    case WM_COMMAND: commands.push_back(LOWORD(wParam)); return 0;
                    default: return std::nullopt;
                }
            });
        return makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    }

    HMENU menu = nullptr;
    bool opensMenu = true;
    std::vector<BOOL> results;
    std::vector<bool> measured;
    std::vector<std::string> drawn;
    std::vector<std::string> ownerStylus;
    std::vector<WORD> commands;
    std::optional<RECT> shownAt;
};

TEST_F(PopupMenuTest, APaletteOpensAtTheTapAndASecondTapPicksAnItem) {
    makePalette(9);
    // Item 3 spans y 61..80 of the menu opened at (30, 60): its centre is at (51, 131).
    openScreen({tap(30, 60), call([this] { shownAt = openPopupRect(); }), tap(51, 131)});
    makeOwner();
    runMessageLoop();
    ASSERT_TRUE(shownAt.has_value());
    EXPECT_EQ(shownAt->left, 30);
    EXPECT_EQ(shownAt->top, 60);
    EXPECT_EQ(shownAt->right - shownAt->left, kSwatchWidth + 2);
    EXPECT_EQ(shownAt->bottom - shownAt->top, 182) << "nine items of 20 and a frame";
    EXPECT_EQ(results, (std::vector<BOOL>{103}));
    EXPECT_EQ(measured, std::vector<bool>(9, true));
    EXPECT_EQ(ownerStylus, (Lines{"WM_LBUTTONDOWN"})) << "the menu's own taps reach no window beneath";
    EXPECT_EQ(drawn.size() >= 10u, true);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "103 selected"), drawn.end())
        << "the tapped item is drawn highlighted";
    EXPECT_EQ(commands, std::vector<WORD>{}) << "TPM_RETURNCMD sends no command";
}

// The layer's choice: the tap that dismisses the menu reaches no window beneath.
TEST_F(PopupMenuTest, ATapOutsideDismissesAndIsConsumed) {
    makePalette(6);
    openScreen({tap(30, 60), tap(200, 250)});
    makeOwner();
    runMessageLoop();
    EXPECT_EQ(results, (std::vector<BOOL>{0}));
    EXPECT_EQ(ownerStylus, (Lines{"WM_LBUTTONDOWN"}));
    EXPECT_EQ(openPopupRect(), std::nullopt);
}

TEST_F(PopupMenuTest, AMenuNearTheBottomMovesUpAndItsOpeningUpPicksNothing) {
    makePalette(9);
    // Opened at y 280, the 182-pixel menu moves up to end at the screen's bottom: y 138. The
    // opening tap's up, at y 280, lies on item 7 (y 279..298 of the screen).
    openScreen({tap(100, 280), call([this] { shownAt = openPopupRect(); }), tap(120, 150)});
    makeOwner();
    runMessageLoop();
    ASSERT_TRUE(shownAt.has_value());
    EXPECT_EQ(shownAt->top, 320 - 182);
    EXPECT_EQ(shownAt->left, 100);
    EXPECT_EQ(results, (std::vector<BOOL>{100})) << "the second tap picked item 0, the first up nothing";
}

struct AlignCase {
    const char* what;
    UINT flags;
    int x, y;
    POINT corner;
};

TEST_F(PopupMenuTest, AlignmentAndStayingOnTheScreen) {
    // clang-format off
    const AlignCase cases[] = {
        {"top-left at the point",               0,                                 50,  50, {50, 50}},
        {"right-aligned",                       TPM_RIGHTALIGN,                   100,  50, {58, 50}},
        {"bottom-aligned, as a menu bar opens", TPM_BOTTOMALIGN | TPM_RIGHTALIGN, 240, 294, {198, 192}},
        {"moved left at the right edge",        0,                                230,  10, {198, 10}},
        {"kept inside at the left edge",        TPM_RIGHTALIGN,                    10,  10, {0, 10}},
    };
    // clang-format on
    makePalette(5);
    std::vector<std::optional<RECT>> seen;
    std::vector<ppc::display::ScriptCommand> script;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        script.push_back(call([&] { seen.push_back(openPopupRect()); }));
        script.push_back(key(VK_ESCAPE));
    }
    openScreen(script);
    HWND main = makeOwner();
    for (const AlignCase& c : cases) {
        EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD | c.flags, c.x, c.y, main, nullptr), 0) << c.what;
    }
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        ASSERT_TRUE(seen[i].has_value()) << cases[i].what;
        EXPECT_EQ(seen[i]->left, cases[i].corner.x) << cases[i].what;
        EXPECT_EQ(seen[i]->top, cases[i].corner.y) << cases[i].what;
    }
}

TEST_F(PopupMenuTest, KeysMoveTheHighlightAndPick) {
    makeTextMenu();
    std::vector<LRESULT> picked;
    openScreen({key(VK_DOWN), key(VK_DOWN), key(VK_DOWN), key(VK_UP), key(VK_RETURN), key(VK_ESCAPE), closeRequest()});
    HWND main = makeOwner();
    picked.push_back(TrackPopupMenuEx(menu, TPM_RETURNCMD, 10, 40, main, nullptr));
    picked.push_back(TrackPopupMenuEx(menu, TPM_RETURNCMD, 10, 40, main, nullptr));
    picked.push_back(TrackPopupMenuEx(menu, TPM_RETURNCMD, 10, 40, main, nullptr));
    // Down: Nouvelle partie, Options, Quitter (the separator and the greyed item are skipped); Up:
    // Options. Then Escape, then a close request: both dismiss.
    EXPECT_EQ(picked, (std::vector<LRESULT>{40018, 0, 0}));
}

TEST_F(PopupMenuTest, WithoutReturnCmdTheChoiceIsPostedAsACommand) {
    makeTextMenu();
    openScreen({press(u"Quitter")});
    HWND main = makeOwner(0);
    opensMenu = false;
    EXPECT_TRUE(TrackPopupMenuEx(menu, 0, 10, 40, main, nullptr));
    pumpPending();
    EXPECT_EQ(commands, (std::vector<WORD>{40016}));
}

TEST_F(PopupMenuTest, PressFindsTextItemsButNotGreyedOnes) {
    makeTextMenu();
    openScreen({press(u"Options"), press(u"Grisé")});
    HWND main = makeOwner();
    opensMenu = false;
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 10, 40, main, nullptr), 40018) << "the mnemonic's & is not shown";
    EXPECT_FALSE(ppc::display::scriptFailed());
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 10, 40, main, nullptr), 0);
    EXPECT_TRUE(ppc::display::scriptFailed()) << "a greyed item cannot be pressed";
}

}  // namespace

}  // namespace user_testing
