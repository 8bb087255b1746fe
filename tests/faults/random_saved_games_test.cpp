// Saved games by the thousand: every valid position resumes exactly, any other bytes start a new game.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "app/game_commands.h"
#include "app/game_state.h"
#include "board_on_screen.h"
#include "model/game_board.h"
#include "random_games.h"
#include "settings/settings_store.h"
#include "support/device_store_root.h"
#include "support/temp_dir.h"

namespace faults_test {
namespace {

constexpr WCHAR SAVE_PATH[] = u"\\Program Files\\Vornik\\Vornik.dta";
constexpr WORD BOARD_TOP = 3;

std::vector<WORD> pegsOf(const PegRow& row) {
    return {row.pegs, row.pegs + row.holeCount};
}

// The game as the board holds it after startGame: rules, secret and validated rows.
SavedGame gameOnBoard() {
    SavedGame game;
    game.colorCount = g_board->colorCount;
    game.holeCount = g_board->holeCount;
    game.rowCount = g_board->rowCount;
    game.noDuplicates = g_board->noDuplicates;
    game.secret = pegsOf(*g_board->secret);
    for (WORD k = 0; k < g_board->currentRow; ++k)
        game.rows.push_back({pegsOf(*g_board->rows[k]), g_board->rows[k]->misplaced, g_board->rows[k]->wellPlaced});
    return game;
}

testing::AssertionResult sameGame(const SavedGame& found, const SavedGame& wanted) {
    if (app_test::savedGameBytes(found) == app_test::savedGameBytes(wanted)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the board holds " << describe(found) << ", not " << describe(wanted);
}

// What the rest of a started game must be: rows from the current one empty, nothing revealed,
// and a palette of the game's colours.
testing::AssertionResult playable() {
    for (WORD k = g_board->currentRow; k < g_board->rowCount; ++k) {
        const PegRow& row = *g_board->rows[k];
        if (row.holeCount != g_board->holeCount || row.misplaced + row.wellPlaced != 0 ||
            pegsOf(row) != std::vector<WORD>(row.holeCount, EMPTY_PEG))
            return testing::AssertionFailure() << "row " << k << " is not empty";
    }
    if (g_board->revealed != 0 || g_gameOver != 0) return testing::AssertionFailure() << "the game is over";
    if (GetMenuItemCount(g_colorMenu) != g_board->colorCount)
        return testing::AssertionFailure() << "a palette of " << GetMenuItemCount(g_colorMenu) << " colours";
    if (g_board->rows[0]->top != BOARD_TOP || g_board->secret->top != BOARD_TOP + 24 * 10 + 4)
        return testing::AssertionFailure() << "the board is not laid out";
    return testing::AssertionSuccess();
}

// The program's start and end of a game, in this process, on a device folder of the test's own.
class SavedGames : public testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(testing_support::useDeviceRoot(folder_.path(), &problem)) << problem;
        g_holeCount = 3;
        g_colorCount = 6;
        g_noDuplicates = 1;
        g_boardTop = BOARD_TOP;
    }
    void TearDown() override {
        if (g_board) endGame(false);
    }

    std::filesystem::path hostFile() const { return folder_ / "Program Files/Vornik/Vornik.dta"; }

    // The file as the program finds it at start-up, then as it leaves it at the end.
    std::string startAndEnd(const std::string& bytes, const std::function<void()>& check) {
        testing_support::writeFile(hostFile(), bytes);
        startGame(SAVE_PATH);
        if (g_board) check();
        endGame(true);
        return testing_support::readFile(hostFile());
    }

    testing_support::TempDir folder_;
};

TEST_F(SavedGames, AThousandValidPositionsResumeExactly) {
    std::mt19937 random(20261222);
    int games = 0;
    // Every colour count, hole count and number of validated rows, more than twice over.
    for (int round = 0; games < 1000; ++round) {
        for (WORD colours = 1; colours <= 9 && games < 1000; ++colours) {
            for (WORD holes = 1; holes <= 5 && games < 1000; ++holes) {
                for (WORD rows = 0; rows < 10 && games < 1000; ++rows, ++games) {
                    const SavedGame game = randomGame(random, colours, holes, rows, (games + round) % 2);
                    const std::string bytes = app_test::savedGameBytes(game);
                    const std::string after = startAndEnd(bytes, [&] {
                        EXPECT_TRUE(sameGame(gameOnBoard(), game));
                        EXPECT_TRUE(playable());
                    });
                    ASSERT_TRUE(g_board == nullptr) << "the game ended";
                    ASSERT_EQ(after, bytes) << describe(game) << ": written back other bytes";
                }
            }
        }
    }
}

TEST_F(SavedGames, TenThousandHostileFilesNeverCrashAndStartANewGame) {
    std::mt19937 random(1222);
    int resumed = 0;
    for (int i = 0; i < 10000; ++i) {
        const std::string bytes = hostileBytes(random);
        const std::optional<SavedGame> stored = storedGameOf(bytes);
        const std::string after = startAndEnd(bytes, [&] {
            if (stored) {
                EXPECT_TRUE(sameGame(gameOnBoard(), *stored)) << "input " << i;
            } else {
                const SavedGame found = gameOnBoard();
                EXPECT_EQ(std::vector<int>({found.colorCount, found.holeCount, found.noDuplicates, found.rowCount}),
                          std::vector<int>({6, 3, 1, 10}))
                    << "input " << i << ": a new game from the settings";
                EXPECT_TRUE(found.rows.empty()) << "input " << i;
                EXPECT_TRUE(storedGameOf(app_test::savedGameBytes(found))) << "input " << i << ": a valid secret";
            }
            EXPECT_TRUE(playable()) << "input " << i;
        });
        resumed += stored ? 1 : 0;
        // What the end wrote is the game the board held, in a file the next start can resume.
        ASSERT_TRUE(storedGameOf(after)) << "input " << i;
        if (stored) {
            ASSERT_EQ(after, bytes.substr(0, after.size())) << "input " << i;
        }
        if (HasFailure()) break;
    }
    // Enough of them were whole games with noise after them, or changed within the limits.
    EXPECT_GT(resumed, 500);
    EXPECT_LT(resumed, 5000);
}

// The same, a few dozen of each, through the real program: its screen, its file and its end.
struct WholeRun {
    std::string bytes;
    std::optional<SavedGame> stored;
};

std::vector<WholeRun> wholeRuns(bool valid) {
    std::mt19937 random(valid ? 7 : 8);
    std::vector<WholeRun> runs;
    for (int i = 0; runs.size() < 24; ++i) {
        WholeRun run;
        if (valid) {
            const auto colours = static_cast<WORD>(1 + i % 9);
            const auto holes = static_cast<WORD>(1 + (i / 2) % 5);
            run.bytes = app_test::savedGameBytes(randomGame(random, colours, holes, static_cast<WORD>(i % 10), i % 2));
        } else {
            run.bytes = hostileBytes(random);
        }
        run.stored = storedGameOf(run.bytes);
        if (run.stored.has_value() == valid) runs.push_back(run);
    }
    return runs;
}

void PrintTo(const WholeRun& run, std::ostream* out) {
    *out << (run.stored ? describe(*run.stored) : "hostile") << ", " << run.bytes.size() << " bytes";
}

// What the run holds, then its place among the runs, which alone tells two alike apart.
std::string wholeRunName(const testing::TestParamInfo<WholeRun>& info) {
    const std::string place = "_" + std::to_string(info.index);
    const std::optional<SavedGame>& game = info.param.stored;
    if (!game) return std::to_string(info.param.bytes.size()) + "Bytes" + place;
    return std::to_string(game->colorCount) + "Colours" + std::to_string(game->holeCount) + "Holes" +
           std::to_string(game->rows.size()) + "Rows" + (game->noDuplicates ? "Distinct" : "Repeats") + place;
}

class WholeProgram : public testing::TestWithParam<WholeRun> {};

TEST_P(WholeProgram, ResumesAValidGameAndStartsANewOneOtherwise) {
    using namespace app_test;
    Device device;
    testing_support::writeFile(device.savedGamePath(), GetParam().bytes);
    ASSERT_TRUE(endedCleanly(device.run(Script().snapshot(device.shotFile("start.png")))));
    const ppc::Surface shot = device.shot("start.png");
    const std::string after = testing_support::readFile(device.savedGamePath());
    if (const auto& game = GetParam().stored) {
        EXPECT_EQ(after, GetParam().bytes) << describe(*game);
        for (std::size_t k = 0; k < game->rows.size(); ++k) {
            std::string pegs, markers;
            for (WORD peg : game->rows[k].pegs) pegs += static_cast<char>('0' + peg);
            // Right-aligned: free cells, then white markers, then black ones.
            const WORD scored = game->rows[k].misplaced + game->rows[k].wellPlaced;
            markers = std::string(game->holeCount - scored, '.') + std::string(game->rows[k].misplaced, 'w') +
                      std::string(game->rows[k].wellPlaced, 'b');
            EXPECT_EQ(pegsAt(shot, rowTop(static_cast<int>(k)), game->holeCount), pegs) << "row " << k;
            EXPECT_EQ(markersAt(shot, rowTop(static_cast<int>(k)), game->holeCount), markers) << "row " << k;
        }
        EXPECT_EQ(rowMarkerAt(shot), static_cast<int>(game->rows.size()));
    } else {
        EXPECT_EQ(pegsAt(shot, rowTop(0), 3), "___");
        EXPECT_EQ(rowMarkerAt(shot), 0);
        ASSERT_EQ(after.size(), 24u) << "a new game of 3 holes";
        EXPECT_EQ(after.substr(0, 12), std::string("\x06\x00\x03\x00\x0A\x00\x01\x00\x00\x00\x00\x00", 12));
    }
}

INSTANTIATE_TEST_SUITE_P(Valid, WholeProgram, testing::ValuesIn(wholeRuns(true)), wholeRunName);
INSTANTIATE_TEST_SUITE_P(Hostile, WholeProgram, testing::ValuesIn(wholeRuns(false)), wholeRunName);

}  // namespace
}  // namespace faults_test
