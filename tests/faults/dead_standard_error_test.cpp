// Standard error that nobody reads any more (a log reader gone): what the layer would say there is
// lost, and nothing else is.
#include <gtest/gtest.h>

#include <functional>

#include "program_run.h"
#include "random_games.h"
#include "startup/exit_codes.h"
#include "support/background_process.h"

namespace faults_test {
namespace {

using namespace app_test;

// A run that makes the layer write a line to standard error after the game has moved on.
struct Speaking {
    const char* name;
    std::function<void(const Device&)> prepare;
    std::string faults;       // VORNIK_FAIL
    std::string scriptAfter;  // run after the row is validated
    int exitCode;
};

TEST(DeadStandardError, ALineThatCannotBeWrittenLosesNeitherTheGameNorTheSettings) {
    constexpr int boundSeconds = 60;
    const std::vector<int> miss = {0, 0, 1};  // a repeated colour: never a secret without repeats
    const Speaking cases[] = {
        {"a script line that cannot be run", [](const Device&) {}, "", "nonsense\n", ppc::startup::kExitScriptFailed},
        {"a user.reg that cannot be parsed, set aside",
         [](const Device& device) { testing_support::writeFile(device.hivePath(), "not a hive\n"); }, "", "", 0},
        {"the program's debugger output", [](const Device&) {}, "InsertMenuW#6=8", "", 0},
    };
    for (const Speaking& speaking : cases) {
        SCOPED_TRACE(speaking.name);
        Device device;
        device.writeSavedGame(oneScoredRow());
        speaking.prepare(device);
        Script script;
        script.fillRow(1, miss, 6).validateButton();
        testing_support::writeFile(device.shotFile("run.script"), script.text() + speaking.scriptAfter);
        testing_support::BackgroundProcess program({VORNIK_EXECUTABLE},
                                                   {{"VORNIK_DISPLAY", "headless"},
                                                    {"VORNIK_SCRIPT", device.shotFile("run.script").string()},
                                                    {"VORNIK_DEVICE_DIR", device.root().string()},
                                                    {"VORNIK_FAIL", speaking.faults}});
        ASSERT_TRUE(program.started());
        program.stopReadingErrors();
        const testing_support::ChildResult end = program.wait(boundSeconds);
        ASSERT_FALSE(end.timedOut);
        EXPECT_EQ(end.signal, 0) << "ended by a signal";
        EXPECT_EQ(end.exitCode, speaking.exitCode);
        SavedGame played = oneScoredRow();
        played.rows.push_back(scored({miss.begin(), miss.end()}, played.secret));
        EXPECT_EQ(testing_support::readFile(device.savedGamePath()), savedGameBytes(played));
        EXPECT_EQ(device.setting("NBCouleurs"), 6u) << "the settings are written at the end";
    }
}

}  // namespace
}  // namespace faults_test
