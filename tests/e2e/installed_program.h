// An installed vornik started as a player would: from the root folder, headless, on a saved game.
#pragma once

#include <filesystem>

#include "app/program_run.h"

namespace e2e {

// A device of its own holding a saved game, and a script that photographs the screen: whatever
// starts the program with these (VORNIK_DEVICE_DIR, VORNIK_SCRIPT) should see the game resumed.
struct SavedGameRun {
    SavedGameRun();
    // The screen showed the saved game, which is still kept.
    void expectResumed() const;

    app_test::Device device;
    std::filesystem::path shot, script;
};

// Runs `executable` headless from / on a SavedGameRun, and checks that the game resumed on the
// screen and is kept at the end.
void expectResumesASavedGame(const std::filesystem::path& executable);

}  // namespace e2e
