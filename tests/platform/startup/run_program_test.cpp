// Start-up as a person meets it: the exit codes, the lines on standard error, and WinMain's run.
#include <algorithm>

#include <gtest/gtest.h>

#include "startup/exit_codes.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ChildResult;

// Runs SCREEN_PROGRAM as a child process with a prepared environment and a temporary folder, then
// compares its exit code, standard output and number of error lines. One test walks a table of
// these cases, each in a fresh folder; another gives the program no display to open. The font test
// instead keeps one folder across three runs, because what an earlier run leaves in the cache is
// what the later ones are checked against, so their order matters.
struct StartCase {
    const char* what;
    std::map<std::string, std::string> settings;  // besides a headless display and a device folder
    std::string script;                           // "" for none
    // Puts an ordinary file at the device folder's path before the start, so no folder can be
    // opened or made there.
    bool deviceIsAFile;
    int exitCode;
    std::string output;  // the program prints "down X Y" for each tap on its window
    int errorLines;
};

TEST(RunProgram, ExitCodesAndWhatTheyLeaveOnStandardError) {
    // A tap at 200 100 is printed as 200 74: x is unchanged and y is 26 less, since the program
    // reports its window's coordinates and not the screen's. When a script fails at its second
    // line, the first has already taken effect, so its output is still expected. The two faults in
    // the program's calls end with different codes, 1 and 16, and write no error line.
    const StartCase cases[] = {
        {"a normal run ends with WinMain's result", {}, "tap 200 100\npress OK\n", false, 0, "down 200 74\n", 0},
        {"no script: its end closes at once", {}, "", false, 0, "", 0},
        {"a bad setting stops before the program",
         {{"VORNIK_SCALE", "-1"}},
         "",
         false,
         ppc::startup::kExitBadSetting,
         "",
         1},
        {"an unusable store is said, and the program runs all the same",
         {},
         "tap 200 100\npress OK\n",
         true,
         0,
         "down 200 74\n",
         1},
        {"a script line that cannot be carried out fails the run",
         {},
         "tap 200 100\npress Ailleurs\n",
         false,
         ppc::startup::kExitScriptFailed,
         "down 200 74\n",
         1},
        {"a fault reaches the program's own calls", {{"VORNIK_FAIL", "RegisterClassW=8"}}, "", false, 1, "", 0},
        {"but not the layer's windows", {{"VORNIK_FAIL", "CreateWindowExW=8"}}, "", false, 16, "", 0},
        {"the store's fault", {{"VORNIK_FAIL", "DeviceStore=5"}}, "", false, 0, "", 1},
    };
    for (const StartCase& c : cases) {
        testing_support::TempDir folder;
        // The case's settings go in first and the common ones are assigned over them, so a case
        // cannot change the display or the device folder through its settings.
        std::map<std::string, std::string> environment = c.settings;
        environment["VORNIK_DISPLAY"] = "headless";
        // Without a script the setting is left out altogether, and no script file is made.
        if (!c.script.empty()) {
            testing_support::writeFile(folder / "script.txt", c.script);
            environment["VORNIK_SCRIPT"] = (folder / "script.txt").string();
        }
        if (c.deviceIsAFile) testing_support::writeFile(folder / "device", "not a folder");
        environment["VORNIK_DEVICE_DIR"] = (folder / "device").string();
        const ChildResult end = testing_support::runChild({SCREEN_PROGRAM}, environment);
        EXPECT_EQ(end.exitCode, c.exitCode) << c.what << "\n" << end.errors;
        EXPECT_EQ(end.output, c.output) << c.what;
        // Counts line ends, so a last line without one would not be counted.
        EXPECT_EQ(std::count(end.errors.begin(), end.errors.end(), '\n'), c.errorLines) << c.what << "\n" << end.errors;
    }
}

TEST(RunProgram, WithoutADisplayTheProgramDoesNotStart) {
    testing_support::TempDir folder;
    // The X display is a number no server is expected to answer and the Wayland name is emptied,
    // which leaves the window display nothing to connect to.
    const ChildResult end = testing_support::runChild({SCREEN_PROGRAM},
                                                      {{"DISPLAY", ":987"},
                                                       {"WAYLAND_DISPLAY", ""},
                                                       {"VORNIK_DISPLAY", "window"},
                                                       {"VORNIK_DEVICE_DIR", (folder / "device").string()}});
    EXPECT_EQ(end.exitCode, ppc::startup::kExitNoDisplay);
    EXPECT_EQ(end.output, "") << "WinMain never ran";
    EXPECT_EQ(end.errors.rfind("vornik: ", 0), 0u) << end.errors;
    EXPECT_EQ(std::count(end.errors.begin(), end.errors.end(), '\n'), 1) << end.errors;
}

// Without VORNIK_FONT, the file fontconfig matched is remembered in the cache folder (never in the
// device folder) and the next start finds it as it left it; a pinned font bypasses all this.
TEST(RunProgram, TheMatchedFontFileIsRememberedOutsideTheDeviceFolderUnlessAFontIsPinned) {
    testing_support::TempDir folder;
    const std::filesystem::path cache = folder / "cache" / "vornik" / "fonts";
    // The two environments differ in VORNIK_FONT alone. They share the cache and device folders,
    // so a cache file that appears in one run and not in the other comes from the font setting.
    const std::map<std::string, std::string> pinned = {{"VORNIK_DISPLAY", "headless"},
                                                       {"XDG_CACHE_HOME", (folder / "cache").string()},
                                                       {"VORNIK_DEVICE_DIR", (folder / "device").string()}};
    std::map<std::string, std::string> matched = pinned;
    matched["VORNIK_FONT"] = "";

    // The pinned run has to come first: once a matched run has made the cache folder, its absence
    // could no longer show anything.
    ASSERT_EQ(testing_support::runChild({SCREEN_PROGRAM}, pinned).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "cache"));

    const ChildResult first = testing_support::runChild({SCREEN_PROGRAM}, matched);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const std::string remembered = testing_support::readFile(cache);
    // The file must open with this heading line. The next check looks for a family name between
    // tabs followed by a slash, that is, an absolute path stored after the name.
    EXPECT_EQ(remembered.rfind("vornik font files 1\n", 0), 0u) << remembered;
    EXPECT_NE(remembered.find("\tTahoma\t/"), std::string::npos) << remembered;
    // Taken between the two matched runs. Rewriting the file with the same content would pass the
    // comparison of text, and only the unchanged time shows that the second run left it alone.
    const auto written = std::filesystem::last_write_time(cache);
    const ChildResult second = testing_support::runChild({SCREEN_PROGRAM}, matched);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(testing_support::readFile(cache), remembered);
    EXPECT_EQ(std::filesystem::last_write_time(cache), written);
    // The iterator throws if the device folder does not exist, so this also relies on the runs
    // having created it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "device"))
        EXPECT_NE(entry.path().filename(), "fonts") << entry.path();
}

}  // namespace
