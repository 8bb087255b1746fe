// Start-up that cannot go on: no window class, no main window. One box, an exit code, no writes.
#include <gtest/gtest.h>

#include <ostream>

#include "board_on_screen.h"
#include "program_run.h"
#include "reference_screens.h"
#include "support/case_names.h"

namespace app_test {
namespace {

struct StartUpFault {
    const char* fault;
    int exitCode;
};

void PrintTo(const StartUpFault& c, std::ostream* out) {
    *out << c.fault;
}

class StartUpFailure : public testing::TestWithParam<StartUpFault> {};

TEST_P(StartUpFailure, SaysSoInOneBoxAndLeavesTheDeviceAsItWas) {
    Device device;
    SavedGame game;
    game.colorCount = 7;
    game.holeCount = 4;
    game.secret = {1, 2, 3, 4};
    game.rows = {{{0, 1, 2, 3}, 3, 0}};
    device.writeSavedGame(game);
    device.writeSettings(4, 7, 0);
    const std::string savedBefore = testing_support::readFile(device.savedGamePath());
    const std::string hiveBefore = testing_support::readFile(device.hivePath());

    const auto result = device.run(Script().snapshot(device.shotFile("box.png")).press("OK"), GetParam().fault);
    ASSERT_TRUE(endedCleanly(result, GetParam().exitCode));
    EXPECT_EQ(boxDifference(device.shot("box.png"), {u"Echec initialisation", u"Erreur", MB_OK}), "");
    EXPECT_EQ(testing_support::readFile(device.savedGamePath()), savedBefore);
    EXPECT_EQ(testing_support::readFile(device.hivePath()), hiveBefore);
}

INSTANTIATE_TEST_SUITE_P(Faults, StartUpFailure,
                         testing::Values(StartUpFault{"RegisterClassW=8", 1}, StartUpFault{"RegisterClassW#1=5", 1},
                                         StartUpFault{"CreateWindowExW=8", 16},
                                         StartUpFault{"CreateWindowExW#1=1400", 16}),
                         testing_support::namedBy(&StartUpFault::fault));

}  // namespace
}  // namespace app_test
