// Two starts on one device folder: the second runs nothing and writes nothing, and no game is lost.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "folder_contents.h"
#include "program_run.h"
#include "random_games.h"
#include "signalled_run.h"
#include "support/background_process.h"

namespace faults_test {
namespace {

using namespace app_test;

constexpr int WAIT_SECONDS = 60;
const std::string ALREADY_RUNS = "vornik: Vornik already runs on the device folder \"";

// A game to resume, and the rows that a run validates in it: guesses with a repeated colour,
// which never find a secret without repeats.
SavedGame base() {
    return oneScoredRow();
}

Script validating(const std::vector<std::vector<int>>& rows, std::size_t firstRow) {
    Script script;
    for (std::size_t k = 0; k < rows.size(); ++k)
        script.fillRow(static_cast<int>(firstRow + k), rows[k], 6).validateButton();
    return script;
}

SavedGame withRows(SavedGame game, const std::vector<std::vector<int>>& rows) {
    for (const auto& row : rows) game.rows.push_back(scored({row.begin(), row.end()}, game.secret));
    return game;
}

// The game in the file, as its bytes, once it is seen to be a whole game.
std::string savedBytes(const Device& device) {
    const std::string bytes = testing_support::readFile(device.savedGamePath());
    EXPECT_TRUE(storedGameOf(bytes)) << "a whole game is saved";
    return bytes;
}

bool saysAlreadyRuns(const testing_support::ChildResult& result) {
    return result.errors.rfind(ALREADY_RUNS, 0) == 0 &&
           std::count(result.errors.begin(), result.errors.end(), '\n') == 1;
}

TEST(OneRunningCopy, ASecondStartRunsNothingWritesNothingAndSaysSoInOneLine) {
    Device device;
    device.writeSavedGame(base());
    device.writeSettings(3, 6, 1);
    Script first;
    first.placePeg(1, 0, 4, 6);
    holdHere(first, device);
    std::map<std::string, std::string> whileHeld;
    testing_support::ChildResult second;
    const auto firstEnd = runHeld(device, first, [&](pid_t) {
        whileHeld = contentsOf(device.root());
        // Everything the second would change if it ran: a new game, other settings, a snapshot.
        Script changes;
        changes.newGameButton().press("Oui").menuCommand("Options").type("8").press("ok");
        changes.snapshot(device.shotFile("second.png"));
        second = device.run(changes);
        EXPECT_EQ(contentsOf(device.root()), whileHeld) << "the second start touched the device folder";
    });
    ASSERT_FALSE(whileHeld.empty()) << "the first run never came to its moment";
    ASSERT_TRUE(endedCleanly(second)) << "the second start ends with 0";
    EXPECT_TRUE(saysAlreadyRuns(second)) << second.errors;
    EXPECT_NE(second.errors.find(device.root().string() + "\"; this start does nothing"), std::string::npos)
        << "headless, the running copy has no window to raise: " << second.errors;
    EXPECT_EQ(second.output, "");
    EXPECT_FALSE(std::filesystem::exists(device.shotFile("second.png"))) << "no command of its script ran";

    ASSERT_TRUE(endedCleanly(firstEnd));
    EXPECT_EQ(firstEnd.errors, "");
    EXPECT_EQ(savedBytes(device), savedGameBytes(base())) << "the first run's game is saved";
    EXPECT_EQ(device.setting("NBCouleurs"), 6u) << "the second's options never came";
}

TEST(OneRunningCopy, TheLockGoesWithTheProcessHoweverItEnds) {
    Device device;
    device.writeSavedGame(base());
    Script first;
    holdHere(first, device);
    const auto killed = runHeld(device, first, [](pid_t program) { ::kill(program, SIGKILL); });
    EXPECT_EQ(killed.signal, SIGKILL);
    const auto next = device.run(validating({{0, 0, 1}}, 1));
    ASSERT_TRUE(endedCleanly(next));
    EXPECT_EQ(next.errors, "") << "the start after a killed one runs as any other";
    EXPECT_EQ(savedBytes(device), savedGameBytes(withRows(base(), {{0, 0, 1}})));
}

// Two programs started together, again and again: the one that takes the folder first plays and
// saves its game whole; the other runs nothing. Whichever takes it is held at the start of its
// script (a snapshot to a pipe nobody reads yet) until the other has ended, so that the two always
// meet, however slow the machine.
TEST(OneRunningCopy, TwoStartsAtOnceNeverMixOrLoseTheirGames) {
    const std::vector<std::vector<int>> rowsOfA = {{0, 0, 1}};
    const std::vector<std::vector<int>> rowsOfB = {{2, 2, 3}, {4, 4, 1}};
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        Device device;
        device.writeSavedGame(base());
        const std::filesystem::path hold = device.shotFile("hold.pipe");
        ASSERT_EQ(::mkfifo(hold.c_str(), 0600), 0);
        const auto start = [&](const std::vector<std::vector<int>>& rows, const std::string& name) {
            Script script;
            script.snapshot(hold.string());
            const std::filesystem::path file = device.shotFile(name);
            testing_support::writeFile(file, script.text() + validating(rows, 1).text());
            return std::make_unique<testing_support::BackgroundProcess>(
                std::vector<std::string>{VORNIK_EXECUTABLE},
                std::map<std::string, std::string>{{"VORNIK_DISPLAY", "headless"},
                                                   {"VORNIK_SCRIPT", file.string()},
                                                   {"VORNIK_DEVICE_DIR", device.root().string()}});
        };
        auto a = start(rowsOfA, "a.script");
        auto b = start(rowsOfB, "b.script");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(WAIT_SECONDS);
        while (stillRunning(a->pid()) && stillRunning(b->pid()) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The one still running is held on the pipe: let it go on.
        readPipe(hold, stillRunning(a->pid()) ? a->pid() : b->pid());
        const auto endOfA = a->wait(WAIT_SECONDS);
        const auto endOfB = b->wait(WAIT_SECONDS);
        ASSERT_TRUE(endedCleanly(endOfA));
        ASSERT_TRUE(endedCleanly(endOfB));
        ASSERT_NE(saysAlreadyRuns(endOfA), saysAlreadyRuns(endOfB)) << endOfA.errors << endOfB.errors;
        const SavedGame played = withRows(base(), saysAlreadyRuns(endOfB) ? rowsOfA : rowsOfB);
        EXPECT_EQ(savedBytes(device), savedGameBytes(played));
        EXPECT_EQ((saysAlreadyRuns(endOfB) ? endOfA : endOfB).errors, "");
    }
}

TEST(OneRunningCopy, ALockFileThatIsNoFileIsNoReasonNotToRun) {
    Device device;
    device.writeSavedGame(base());
    testing_support::TempDir outside;
    testing_support::writeFile(outside / "mine.txt", "the user's own");
    std::filesystem::create_symlink(outside / "mine.txt", device.root() / ".vornik-lock");
    const auto result = device.run(validating({{0, 0, 1}}, 1));
    ASSERT_TRUE(endedCleanly(result));
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(testing_support::readFile(outside / "mine.txt"), "the user's own");
    EXPECT_TRUE(std::filesystem::is_symlink(device.root() / ".vornik-lock"));
    EXPECT_EQ(savedBytes(device), savedGameBytes(withRows(base(), {{0, 0, 1}})));
}

}  // namespace
}  // namespace faults_test
