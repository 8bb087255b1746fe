// Start-up as a person meets it: the exit codes, the lines on standard error, and WinMain's run.
#include <algorithm>

#include <gtest/gtest.h>

#include "startup/exit_codes.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ChildResult;

struct StartCase {
    const char* what;
    std::map<std::string, std::string> settings;  // besides a headless display and a device folder
    std::string script;                           // "" for none
    bool deviceIsAFile;
    int exitCode;
    std::string output;  // the program prints "down X Y" for each tap on its window
    int errorLines;
};

TEST(RunProgram, ExitCodesAndWhatTheyLeaveOnStandardError) {
    const StartCase cases[] = {
        {"a normal run ends with WinMain's result", {}, "tap 200 100\npress OK\n", false, 0, "down 200 74\n", 0},
        {"no script: its end closes at once", {}, "", false, 0, "", 0},
        {"a bad setting stops before the program", {{"VORNIK_SCALE", "-1"}}, "", false,
         ppc::startup::kExitBadSetting, "", 1},
        {"an unusable store is said, and the program runs all the same", {}, "tap 200 100\npress OK\n", true, 0,
         "down 200 74\n", 1},
        {"a script line that cannot be carried out fails the run", {}, "tap 200 100\npress Ailleurs\n", false,
         ppc::startup::kExitScriptFailed, "down 200 74\n", 1},
        {"a fault reaches the program's own calls", {{"VORNIK_FAIL", "RegisterClassW=8"}}, "", false, 1, "", 0},
        {"but not the layer's windows", {{"VORNIK_FAIL", "CreateWindowExW=8"}}, "", false, 16, "", 0},
        {"the store's fault", {{"VORNIK_FAIL", "DeviceStore=5"}}, "", false, 0, "", 1},
    };
    for (const StartCase& c : cases) {
        testing_support::TempDir folder;
        std::map<std::string, std::string> environment = c.settings;
        environment["VORNIK_DISPLAY"] = "headless";
        if (!c.script.empty()) {
            testing_support::writeFile(folder / "script.txt", c.script);
            environment["VORNIK_SCRIPT"] = (folder / "script.txt").string();
        }
        if (c.deviceIsAFile) testing_support::writeFile(folder / "device", "not a folder");
        environment["VORNIK_DEVICE_DIR"] = (folder / "device").string();
        const ChildResult end = testing_support::runChild({SCREEN_PROGRAM}, environment);
        EXPECT_EQ(end.exitCode, c.exitCode) << c.what << "\n" << end.errors;
        EXPECT_EQ(end.output, c.output) << c.what;
        EXPECT_EQ(std::count(end.errors.begin(), end.errors.end(), '\n'), c.errorLines) << c.what << "\n" << end.errors;
    }
}

TEST(RunProgram, WithoutADisplayTheProgramDoesNotStart) {
    testing_support::TempDir folder;
    const ChildResult end = testing_support::runChild(
        {SCREEN_PROGRAM}, {{"DISPLAY", ":987"}, {"WAYLAND_DISPLAY", ""}, {"VORNIK_DISPLAY", "window"},
                           {"VORNIK_DEVICE_DIR", (folder / "device").string()}});
    EXPECT_EQ(end.exitCode, ppc::startup::kExitNoDisplay);
    EXPECT_EQ(end.output, "") << "WinMain never ran";
    EXPECT_EQ(end.errors.rfind("vornik: ", 0), 0u) << end.errors;
    EXPECT_EQ(std::count(end.errors.begin(), end.errors.end(), '\n'), 1) << end.errors;
}

}  // namespace
