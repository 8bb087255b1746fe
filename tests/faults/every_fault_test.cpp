// Each call of the layer that a game makes, failing in turn: no crash, no leak, a clean next start.
#include <gtest/gtest.h>

#include <sanitizer/lsan_interface.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "app/game_state.h"
#include "core/fault_names.h"
#include "core/faults.h"
#include "display/display.h"
#include "menu_bar_buttons.h"
#include "program_run.h"
#include "random_games.h"
#include "registry/hive_text.h"
#include "startup/exit_codes.h"
#include "support/case_names.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace faults_test {
namespace {

using namespace app_test;

// What a session touches: the resumed game, the palette, a row checked, a row keyed in and
// checked, both dialogs, both questions, a new game and the end.
std::string session() {
    Script script;
    script.placePeg(2, 0, 1, 6).fillRow(2, {0, 0, 1, 1}, 6).validateButton();
    script.key("1").key("2").key("Up").key("End").key("4").key("Enter").key("Ctrl+N").press("Non");
    script.menuCommand("Options").type("12").press("ok").press("OK").key("Escape");
    script.menuCommand("Options").type("8").press("ok");
    script.menuCommand("A propos de Vornik").press("ok");
    script.giveUpButton().press("Non").newGameButton().press("Oui").placePeg(0, 0, 2, 8);
    return script.text();
}

std::string g_counted;
unsigned g_calls = 0;

// WinMain, then how often it made the counted call, before the run's end clears the table.
int WINAPI countingWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show) {
    const int result = WinMain(instance, previous, commandLine, show);
    g_calls = ppc::faults::callsSeen(g_counted);
    return result;
}

// Every name of the fault table: each call of the layer that asks it, the nothrow allocations of
// the program and the layer's own steps.
class EveryFault : public testing::TestWithParam<std::string_view> {
protected:
    // A run in this process on the device of the test, as the program's main would make it.
    int run(const std::string& script, const std::string& faults) {
        return testing_support::runHeadless(countingWinMain, ppc::display::parseScript(script), device_.root(),
                                            ppc::UiLanguage::French, faults);
    }

    void freshDevice() {
        std::filesystem::remove_all(device_.root());
        device_.writeSavedGame(twoScoredRows());
        device_.writeSettings(4, 6, 1);
    }

    Device device_;
};

TEST_P(EveryFault, FailingAtEachCallLeavesNoCrashNoLeakAndAStartThatWorks) {
    const std::string call(GetParam());
    g_counted = call;
    freshDevice();
    // A fault that never comes counts the calls.
    ASSERT_EQ(run(session(), call + "#1000000=8"), 0);
    const unsigned calls = g_calls;
    for (unsigned n = 1; n <= calls; ++n) {
        const std::string fault = call + "#" + std::to_string(n) + "=8";
        SCOPED_TRACE(fault);
        // Said first, so that a sanitizer's report that ends the process shows which run it was.
        std::fprintf(stderr, "VORNIK_FAIL=%s\n", fault.c_str());
        freshDevice();
        const int result = run(session(), fault);
        EXPECT_TRUE(result == 0 || result == 1 || result == 16 || result == ppc::startup::kExitScriptFailed)
            << "exit code " << result;
        if (result == 0) {
            EXPECT_TRUE(g_board == nullptr && g_colorMenu == nullptr) << "the game was not ended";
        }
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "a leak";

        // Whatever the run left, the next one starts, plays and ends as usual.
        const std::string hive = testing_support::readFile(device_.hivePath());
        ppc::registry::Key ignored;
        std::string problem;
        EXPECT_TRUE(hive.empty() || ppc::registry::parseHive(hive, &ignored, &problem)) << problem;
        ASSERT_EQ(run(Script().validateButton().text(), ""), 0);
        EXPECT_TRUE(storedGameOf(testing_support::readFile(device_.savedGamePath())));
        if (HasFailure()) break;
    }
}

// Made to fail at each of their hundreds of calls in a session these would take minutes: the
// drawing objects made at every paint, whose failures the drawing tests cover.
constexpr std::string_view TOO_MANY_CALLS[] = {"CreateCompatibleDC", "CreateSolidBrush"};
static_assert(std::all_of(std::begin(TOO_MANY_CALLS), std::end(TOO_MANY_CALLS), ppc::faults::isFailable));

std::vector<std::string_view> namesToFail() {
    std::vector<std::string_view> names;
    for (const std::string_view name : ppc::faults::kFailableNames) {
        if (std::find(std::begin(TOO_MANY_CALLS), std::end(TOO_MANY_CALLS), name) == std::end(TOO_MANY_CALLS))
            names.push_back(name);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Calls, EveryFault, testing::ValuesIn(namesToFail()), testing_support::NamedByText());

}  // namespace
}  // namespace faults_test
