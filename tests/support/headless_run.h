// Running a WinMain of a test's own in the test's process, on the headless device, as start-up does.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "startup/run_program.h"

namespace testing_support {

// Runs `winMain` headless, `script` feeding it (its end is a close request), with `deviceRoot` as
// the device's store, the font that the tests pin and the device speaking `language`; answers the
// run's exit code. The test links vornik_startup.
inline int runHeadless(ppc::startup::WinMainFunction winMain, std::vector<ppc::display::ScriptCommand> script,
                       const std::filesystem::path& deviceRoot,
                       ppc::UiLanguage language = ppc::UiLanguage::French) {
    ppc::startup::RunOptions options;
    options.uiLanguage = language;
    options.display.backend = ppc::display::BackendKind::Headless;
    options.display.script = std::move(script);
    options.display.scriptName = "test";
    options.deviceRoot = deviceRoot;
    const char* font = std::getenv("VORNIK_FONT");
    options.fontFile = font ? font : "";
    return ppc::startup::runProgram(options, winMain);
}

}  // namespace testing_support
