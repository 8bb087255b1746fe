// An installed vornik started as a player would: from the root folder, headless, on a saved game.
#pragma once

#include <filesystem>

namespace e2e {

// Runs `executable` headless from / on a device of its own holding a saved game, and checks that
// the game resumed on the screen and is kept at the end.
void expectResumesASavedGame(const std::filesystem::path& executable);

}  // namespace e2e
