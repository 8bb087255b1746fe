// Running a WinMain of a test's own in the test's process, on the headless device, as start-up does.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/surface.h"
#include "startup/run_program.h"
#include "support/pinned_font.h"
#include "support/png_file.h"
#include "support/temp_dir.h"

namespace testing_support {

// Runs `winMain` headless, `script` feeding it (its end is a close request), with `deviceRoot` as
// the device's store, the font that the tests pin, the device speaking `language` and failing the
// calls that `faults` (VORNIK_FAIL's form) names; answers the run's exit code. The test links
// vornik_startup.
inline int runHeadless(ppc::startup::WinMainFunction winMain, std::vector<ppc::display::ScriptCommand> script,
                       const std::filesystem::path& deviceRoot, ppc::UiLanguage language = ppc::UiLanguage::French,
                       const std::string& faults = {}) {
    ppc::startup::RunOptions options;
    options.uiLanguage = language;
    options.display.backend = ppc::display::BackendKind::Headless;
    options.display.script = std::move(script);
    options.display.scriptName = "test";
    options.deviceRoot = deviceRoot;
    options.fontFile = pinnedFontFile();
    options.faults = faults;
    return ppc::startup::runProgram(options, winMain);
}

// A test that runs a program of its own on scripts and looks at the snapshots they take, all in
// a folder of the test's own (the device's store in its "device" folder).
class HeadlessRunTest : public testing::Test {
protected:
    explicit HeadlessRunTest(ppc::startup::WinMainFunction winMain) : winMain_(winMain) {}

    int run(std::vector<ppc::display::ScriptCommand> script) {
        return runHeadless(winMain_, std::move(script), folder_ / "device");
    }
    // Where a snapshot called `name` goes.
    std::string file(const std::string& name) const { return (folder_ / name).string(); }
    // That snapshot, read back.
    ppc::Surface shot(const std::string& name) const {
        ppc::Surface image;
        EXPECT_TRUE(readPng(folder_ / name, &image)) << name;
        return image;
    }

    TempDir folder_;

private:
    ppc::startup::WinMainFunction winMain_;
};

}  // namespace testing_support
