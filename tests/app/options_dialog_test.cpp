// The Options dialog as the player uses it: the fields, the spin controls, the checks, the panel.
#include <gtest/gtest.h>

#include <ostream>

#include "board_on_screen.h"
#include "menu_bar_buttons.h"
#include "program_run.h"
#include "reference_screens.h"
#include "support/case_names.h"

namespace app_test {
namespace {

// Where only the board's background shows while the panel is down (3 holes: nothing right of 140).
const RECT PANEL_AREA_RIGHT{150, 214, 240, 294};

Script& openOptions(Script& script) {
    return script.menuCommand("Options");
}

TEST(OptionsDialog, ShowsTheSettingsWithThePanelUpAndOkStoresThem) {
    Device device;
    device.writeSettings(4, 7, 5);
    Script script;
    openOptions(script).snapshot(device.shotFile("open.png")).press("ok");
    script.snapshot(device.shotFile("closed.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));

    const ppc::Surface open = device.shot("open.png");
    EXPECT_EQ(navigationBarDifference(open, u"Options", true), "") << "its title and the ok";
    EXPECT_EQ(inputPanelDifference(open), "") << "the panel is up";
    const ppc::Surface closed = device.shot("closed.png");
    EXPECT_TRUE(onlyBackground(closed, PANEL_AREA_RIGHT)) << "the panel is down again";
    EXPECT_EQ(pegsAt(closed, rowTop(0), 3), "___") << "the game in progress is unchanged";
    // The fields showed 7 and 4 and the box was ticked: OK stored what they showed.
    EXPECT_EQ(device.setting("NBCouleurs"), 7u);
    EXPECT_EQ(device.setting("NBTrous"), 4u);
    EXPECT_EQ(device.setting("SansDoublons"), 1u) << "any nonzero flag shows ticked; OK stores 1";
}

TEST(OptionsDialog, APanelWhoseStateCannotBeReadIsAskedToBeOff) {
    Device device;
    Script script;
    openOptions(script).snapshot(device.shotFile("open.png")).press("ok");
    ASSERT_TRUE(endedCleanly(device.run(script, "SHSipInfo#1=5")));
    const ppc::Surface open = device.shot("open.png");
    EXPECT_EQ(navigationBarDifference(open, u"Options", true), "");
    EXPECT_NE(inputPanelDifference(open), "") << "the panel stays down";
    EXPECT_EQ(open.at(120, 260), 0xFFFFFFu) << "the dialog has the whole work area";
}

struct Steps {
    const char* key;
    DWORD startColours, startHoles;
    DWORD colours, holes;
};

void PrintTo(const Steps& steps, std::ostream* out) {
    *out << steps.key;
}

class SpinControls : public testing::TestWithParam<Steps> {};

TEST_P(SpinControls, StopAtTheirLimits) {
    Device device;
    device.writeSettings(GetParam().startHoles, GetParam().startColours, 1);
    Script script;
    openOptions(script);
    for (int i = 0; i < 5; ++i) script.key(GetParam().key);
    script.key("Tab");
    for (int i = 0; i < 5; ++i) script.key(GetParam().key);
    script.press("ok");
    ASSERT_TRUE(endedCleanly(device.run(script)));
    EXPECT_EQ(device.setting("NBCouleurs"), GetParam().colours);
    EXPECT_EQ(device.setting("NBTrous"), GetParam().holes);
}

INSTANTIATE_TEST_SUITE_P(Keys, SpinControls, testing::Values(Steps{"Up", 7, 4, 9, 5}, Steps{"Down", 8, 4, 6, 3}),
                         testing_support::namedBy(&Steps::key));

struct Refusal {
    const char* name;
    const char* colours;  // typed over the selected field; empty: erased
    const char* holes;
    const char16_t* message;
    DWORD storedColours;  // after the refusal and a Cancel
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class RefusedCounts : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedCounts, AreExplainedAndTheDialogStaysOpen) {
    Device device;
    Script script;
    openOptions(script);
    if (*GetParam().colours) script.type(GetParam().colours);
    else script.key("Backspace");
    script.key("Tab").type(GetParam().holes).press("ok").snapshot(device.shotFile("refused.png"));
    script.press("OK").snapshot(device.shotFile("still.png")).key("Escape");
    script.snapshot(device.shotFile("cancelled.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));

    EXPECT_EQ(boxDifference(device.shot("refused.png"), {GetParam().message, u"Erreur", MB_ICONERROR}), "");
    const ppc::Surface still = device.shot("still.png");
    EXPECT_EQ(navigationBarDifference(still, u"Options", true), "") << "the dialog stays open";
    EXPECT_EQ(inputPanelDifference(still), "");
    EXPECT_TRUE(onlyBackground(device.shot("cancelled.png"), PANEL_AREA_RIGHT)) << "Cancel lowers the panel";
    EXPECT_EQ(device.setting("NBCouleurs"), GetParam().storedColours);
    EXPECT_EQ(device.setting("NBTrous"), 3u);
}

INSTANTIATE_TEST_SUITE_P(Fields, RefusedCounts,
                         testing::Values(Refusal{"NoColours", "", "4", u"Nombre de couleurs entre 6 et 9", 6},
                                         Refusal{"Letters", "ab", "4", u"Nombre de couleurs entre 6 et 9", 6},
                                         Refusal{"TenColoursTwoHoles", "10", "2", u"Nombre de couleurs entre 6 et 9",
                                                 6},
                                         Refusal{"FiveColours", "5", "4", u"Nombre de couleurs entre 6 et 9", 6},
                                         Refusal{"SixHoles", "7", "6", u"Nombre de trous entre 3 et 5", 7},
                                         Refusal{"NoHoles", "8", "x", u"Nombre de trous entre 3 et 5", 8}),
                         testing_support::namedBy(&Refusal::name));

TEST(OptionsDialog, NewSettingsShapeTheNextNewGameOnly) {
    Device device;
    device.writeSettings(3, 6, 0);
    Script script;
    openOptions(script).type("9").key("Tab").type("5").press("Sans Doublons").press("ok");
    script.snapshot(device.shotFile("kept.png")).newGameButton().snapshot(device.shotFile("new.png"));
    const POINT tap = holeCentre(0, 4);
    script.tap(tap).snapshot(device.shotFile("palette.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));

    EXPECT_EQ(pegsAt(device.shot("kept.png"), rowTop(0), 3), "___");
    EXPECT_EQ(markersAt(device.shot("kept.png"), rowTop(0), 3), "...") << "still 3 holes";
    EXPECT_EQ(pegsAt(device.shot("new.png"), rowTop(0), 5), "_____");
    EXPECT_EQ(swatchesAt(device.shot("palette.png"), paletteCorner(tap, 9)),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    const std::string saved = testing_support::readFile(device.savedGamePath());
    ASSERT_EQ(saved.size(), 12u + 2 + 2 * 5 + 4);
    EXPECT_EQ(saved.substr(0, 12), std::string("\x09\x00\x05\x00\x0A\x00\x01\x00\x00\x00\x00\x00", 12));
    EXPECT_EQ(device.setting("NBCouleurs"), 9u);
    EXPECT_EQ(device.setting("NBTrous"), 5u);
    EXPECT_EQ(device.setting("SansDoublons"), 1u);
}

TEST(OptionsDialog, TheMainWindowsButtonsDoNothingWhileItIsOpen) {
    Device device;
    device.writeSavedGame(oneScoredRow());
    Script script;
    script.fillRow(1, {2, 5, 1}, 6).snapshot(device.shotFile("before.png"));
    openOptions(script).tap(VALIDATE_BUTTON).tap(GIVE_UP_BUTTON).tap(NEW_GAME_BUTTON).key("Escape");
    script.snapshot(device.shotFile("after.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));
    EXPECT_EQ(device.shot("after.png").pixels, device.shot("before.png").pixels);
}

}  // namespace
}  // namespace app_test
