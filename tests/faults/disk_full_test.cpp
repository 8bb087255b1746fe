// A full disk while the saved game or user.reg is written: nothing reported, the old settings whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include "board_on_screen.h"
#include "core/faults.h"
#include "model/game_board.h"
#include "private_tmpfs.h"
#include "program_run.h"
#include "random_games.h"
#include "support/device_store_root.h"

namespace faults_test {
namespace {

using namespace app_test;

constexpr std::size_t DISK_BYTES = 1 << 20;
const std::vector<int> MISS = {0, 0, 1, 1};  // a repeated colour: never a secret without repeats

// A device folder on a tmpfs of its own, to be filled before the program runs.
class DiskFull : public testing::Test {
protected:
    void SetUp() override {
        if (disk_.mounted()) return;
        // CI runs as root: there the test must run, unless the system itself forbids it.
        if (::geteuid() == 0 && !disk_.unavailableHere()) FAIL() << "no tmpfs for the device folder: " << disk_.why();
        GTEST_SKIP() << "no tmpfs for the device folder (" << disk_.why() << ")";
    }

    // Settings of 4 holes, 7 colours and no repeats, with a comment that a rewrite would drop.
    std::string writeSettings() {
        device_.writeSettings(4, 7, 1);
        const std::string hive = testing_support::readFile(device_.hivePath()) + "; written by hand\n";
        testing_support::writeFile(device_.hivePath(), hive);
        return hive;
    }

    // A row checked, the colours changed to 8 in the options, then the end.
    testing_support::ChildResult playAndClose() {
        Script script;
        script.fillRow(0, MISS, 7).validateButton().menuCommand("Options").type("8").press("ok");
        return device_.run(script);
    }

    void expectHiveWhole(const std::string& before) {
        EXPECT_EQ(testing_support::readFile(device_.hivePath()), before) << "user.reg as it was";
        EXPECT_FALSE(std::filesystem::exists(device_.hivePath().string() + ".tmp")) << "no temporary file left";
    }

    Device device_;
    PrivateTmpfs disk_{device_.root(), DISK_BYTES};
};

TEST_F(DiskFull, NoRoomAtAllKeepsTheSettingsAndTheNextStartIsANewGame) {
    const std::string hive = writeSettings();
    ASSERT_TRUE(disk_.fillLeaving(0)) << disk_.why();
    const auto result = playAndClose();
    ASSERT_TRUE(endedCleanly(result));
    EXPECT_EQ(result.errors, "") << "a full disk is never reported";
    expectHiveWhole(hive);
    const std::string saved = testing_support::readFile(device_.savedGamePath());
    EXPECT_LT(saved.size(), 40u) << "the saved game is missing, empty or incomplete";

    // With room again: the settings of before, and a new game, not what the full disk left.
    disk_.makeRoom();
    ASSERT_TRUE(endedCleanly(device_.run(Script().snapshot(device_.shotFile("next.png")))));
    const ppc::Surface next = device_.shot("next.png");
    EXPECT_EQ(pegsAt(next, rowTop(0), 4), "____");
    EXPECT_EQ(rowMarkerAt(next), 0);
    EXPECT_EQ(testing_support::readFile(device_.savedGamePath()).substr(0, 12),
              std::string("\x07\x00\x04\x00\x0A\x00\x01\x00\x00\x00\x00\x00", 12));
    EXPECT_EQ(device_.setting("NBCouleurs"), 7u);
}

TEST_F(DiskFull, RoomForTheSavedGameOnlyKeepsItWholeAndTheSettingsOfBefore) {
    const std::string hive = writeSettings();
    ASSERT_TRUE(disk_.fillLeaving(1)) << disk_.why();
    const auto result = playAndClose();
    ASSERT_TRUE(endedCleanly(result));
    EXPECT_EQ(result.errors, "");
    expectHiveWhole(hive);
    const std::string saved = testing_support::readFile(device_.savedGamePath());
    const std::optional<SavedGame> game = storedGameOf(saved);
    ASSERT_TRUE(game) << "the game is written whole";
    ASSERT_EQ(game->rows.size(), 1u);
    EXPECT_EQ(game->rows[0].pegs, std::vector<WORD>(MISS.begin(), MISS.end()));

    disk_.makeRoom();
    ASSERT_TRUE(endedCleanly(device_.run(Script().snapshot(device_.shotFile("next.png")))));
    EXPECT_EQ(pegsAt(device_.shot("next.png"), rowTop(0), 4), "0011") << "the game is resumed";
    EXPECT_EQ(testing_support::readFile(device_.savedGamePath()), saved);
    EXPECT_EQ(device_.setting("NBCouleurs"), 7u) << "the 8 of the full disk's run was lost, as said";
}

TEST_F(DiskFull, TheGameSavedBeforeStaysWhole) {
    writeSettings();
    SavedGame before;
    before.colorCount = 7;
    before.holeCount = 4;
    before.secret = {3, 5, 4, 0};
    before.rows = {scored({0, 1, 2, 3}, before.secret)};
    device_.writeSavedGame(before);
    ASSERT_TRUE(disk_.fillLeaving(0)) << disk_.why();
    Script script;
    script.fillRow(1, MISS, 7).validateButton();
    const auto result = device_.run(script);
    ASSERT_TRUE(endedCleanly(result));
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(testing_support::readFile(device_.savedGamePath()), savedGameBytes(before))
        << "the game of before, not what the full disk let through";

    disk_.makeRoom();
    ASSERT_TRUE(endedCleanly(device_.run(Script().snapshot(device_.shotFile("next.png")))));
    const ppc::Surface next = device_.shot("next.png");
    EXPECT_EQ(pegsAt(next, rowTop(0), 4), "0123") << "that game is resumed";
    EXPECT_EQ(rowMarkerAt(next), 1);
}

TEST_F(DiskFull, OnTheFirstRunLeavesNothingHalfWritten) {
    ASSERT_TRUE(disk_.fillLeaving(0)) << disk_.why();
    const auto result = device_.run(Script());
    ASSERT_TRUE(endedCleanly(result));
    EXPECT_EQ(result.errors, "");
    EXPECT_FALSE(std::filesystem::exists(device_.hivePath())) << "no half-written user.reg";
    EXPECT_FALSE(std::filesystem::exists(device_.hivePath().string() + ".tmp"));
    EXPECT_LT(testing_support::readFile(device_.savedGamePath()).size(), 24u);
}

// A write that fails part of the way through the file, at each of its writes in turn: the file
// of before stays whole, and the next start takes it as it was.
TEST(FailingWrite, AtEachWriteOfTheSaveLeavesTheFileOfBeforeWhole) {
    testing_support::TempDir folder;
    std::string problem;
    ASSERT_TRUE(testing_support::useDeviceRoot(folder.path(), &problem)) << problem;
    constexpr WCHAR path[] = u"\\Program Files\\Vornik\\Vornik.dta";
    const std::string before = savedGameBytes(oneScoredRow());
    testing_support::writeFile(folder / "Program Files/Vornik/Vornik.dta", before);
    // 5 header fields, then 4 writes for the secret and for each of the 2 rows.
    for (int write = 1; write <= 13; ++write) {
        GameBoard board(6, 4, 10, 1);
        board.currentRow = 2;
        for (WORD k = 0; k < 2; ++k) {
            for (WORD hole = 0; hole < 4; ++hole) board.rows[k]->setPeg(hole, static_cast<WORD>((hole + k) % 6));
        }
        ASSERT_TRUE(ppc::faults::configure("WriteFile#" + std::to_string(write) + "=112"));
        board.save(path);
        ppc::faults::clear();
        EXPECT_EQ(testing_support::readFile(folder / "Program Files/Vornik/Vornik.dta"), before) << "write " << write;
        GameBoard next(6, 4, 10, 1);
        EXPECT_TRUE(next.load(path)) << "write " << write;
        EXPECT_EQ(next.holeCount, 3) << "write " << write;
    }
}

}  // namespace
}  // namespace faults_test
