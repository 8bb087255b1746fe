// An installed vornik started from the root folder, headless, resuming a saved game.
#include "installed_program.h"

#include <gtest/gtest.h>

#include "app/board_on_screen.h"
#include "support/child_process.h"

namespace e2e {

SavedGameRun::SavedGameRun() {
    device.writeSavedGame(app_test::oneScoredRow());
    shot = device.shotFile("installed.png");
    script = device.shotFile("installed.script");
    testing_support::writeFile(script, "snapshot " + shot.string() + "\n");
}

void SavedGameRun::expectResumed() const {
    const ppc::Surface screen = device.shot("installed.png");
    EXPECT_EQ(app_test::pegsAt(screen, app_test::rowTop(0), 3), "023") << "the saved game resumed";
    EXPECT_EQ(app_test::markersAt(screen, app_test::rowTop(0), 3), ".ww");
    EXPECT_TRUE(std::filesystem::exists(device.savedGamePath())) << "and kept at the end";
}

void expectResumesASavedGame(const std::filesystem::path& executable) {
    const SavedGameRun run;
    const testing_support::ChildResult end = testing_support::runChild(
        {executable.string()},
        {{"VORNIK_DISPLAY", "headless"},
         {"VORNIK_SCRIPT", run.script.string()},
         {"VORNIK_DEVICE_DIR", run.device.root().string()}},
        60, "/");
    ASSERT_TRUE(app_test::endedCleanly(end));
    run.expectResumed();
}

}  // namespace e2e
