// When memory refuses the board: no game, an empty window that still answers its menu, and the
// saved game left as it was.
#include <gtest/gtest.h>

#include "board_on_screen.h"
#include "program_run.h"
#include "reference_screens.h"
#include "support/case_names.h"

namespace app_test {
namespace {

const RECT CLIENT_AREA{0, CLIENT_TOP, 240, 294};

class NoGame : public testing::TestWithParam<const char*> {};

// Every nothrow allocation fails, the first one (the board), or the second (its rows).
TEST_P(NoGame, ShowsTheBackgroundIgnoresThePlayAndKeepsTheSavedGame) {
    Device device;
    device.writeSavedGame(oneScoredRow());
    Script script;
    script.snapshot(device.shotFile("start.png"));
    script.tap(holeCentre(1, 0)).validateButton().giveUpButton().snapshot(device.shotFile("played.png"));
    script.menuCommand("A propos de Vornik").snapshot(device.shotFile("about.png")).press("ok");
    script.menuCommand("Quitter");
    ASSERT_TRUE(endedCleanly(device.run(script, GetParam())));

    const ppc::Surface start = device.shot("start.png");
    EXPECT_TRUE(onlyBackground(start, CLIENT_AREA)) << "no rows, no marker";
    EXPECT_EQ(device.shot("played.png").pixels, start.pixels) << "no palette, no box, no secret";
    EXPECT_EQ(navigationBarDifference(device.shot("about.png"), u"A propos de Vornik", true), "");
    EXPECT_EQ(testing_support::readFile(device.savedGamePath()), savedGameBytes(oneScoredRow()))
        << "neither written nor deleted";
    EXPECT_EQ(device.setting("NBTrous"), 3u) << "the settings are written as ever";
}

INSTANTIATE_TEST_SUITE_P(Allocations, NoGame, testing::Values("new=8", "new#1=8", "new#2=8"),
                         testing_support::NamedByText());

TEST(NoGame, ANewGameAsksNothingAndTriesAgain) {
    Device device;
    device.writeSavedGame(oneScoredRow());
    Script script;
    script.newGameButton().snapshot(device.shotFile("new.png"));
    ASSERT_TRUE(endedCleanly(device.run(script, "new#1=8")));
    const ppc::Surface fresh = device.shot("new.png");
    EXPECT_EQ(navigationBarDifference(fresh, u"Vornik", false), "") << "no question";
    EXPECT_EQ(pegsAt(fresh, rowTop(0), 3), "___");
    EXPECT_EQ(rowMarkerAt(fresh), 0);
    const std::string saved = testing_support::readFile(device.savedGamePath());
    EXPECT_EQ(saved.size(), 24u) << "the new game is kept now";
}

TEST(NoGame, StaysWhenEveryAttemptFails) {
    Device device;
    Script script;
    script.newGameButton().menuCommand("Nouvelle partie").snapshot(device.shotFile("new.png"));
    script.menuCommand("Options").press("ok").snapshot(device.shotFile("options.png"));
    ASSERT_TRUE(endedCleanly(device.run(script, "new=8")));
    EXPECT_TRUE(onlyBackground(device.shot("new.png"), CLIENT_AREA));
    EXPECT_TRUE(onlyBackground(device.shot("options.png"), CLIENT_AREA)) << "Options works and closes";
    EXPECT_FALSE(std::filesystem::exists(device.savedGamePath())) << "nothing to save";
}

}  // namespace
}  // namespace app_test
