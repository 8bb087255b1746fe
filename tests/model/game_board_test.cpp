// The board's life: building, new games, layout, validation, taps, reveal, running out of memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

#include "core/faults.h"
#include "model/game_board.h"

namespace {

std::vector<WORD> pegsOf(const PegRow& row) {
    return std::vector<WORD>(row.pegs, row.pegs + row.holeCount);
}

// A board of 6 colours, 4 holes and 10 rows with a known secret, laid out at the program's top,
// and a memory DC for the drawing that its operations do.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        dc_ = CreateCompatibleDC(nullptr);
        // Compatible with the screen: a fresh memory DC would give a monochrome bitmap.
        bitmap_ = CreateCompatibleBitmap(nullptr, 240, 268);
        previous_ = SelectObject(dc_, bitmap_);
        board_.layout(3);
        for (WORD i = 0; i < 4; ++i) board_.secret->pegs[i] = i;  // secret 0 1 2 3
    }
    void TearDown() override {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    void compose(const std::vector<WORD>& pegs) {
        for (std::size_t i = 0; i < pegs.size(); ++i) board_.setPeg(static_cast<WORD>(i), pegs[i], dc_);
    }

    GameBoard board_{6, 4, MAX_ROWS, 1};
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

TEST(GameBoardConstruction, StartsAGameWithEmptyRowsAndADistinctSecret) {
    std::srand(99);
    GameBoard board(6, 4, MAX_ROWS, 1);
    ASSERT_TRUE(board.isBuilt());
    EXPECT_EQ(board.colorCount, 6);
    EXPECT_EQ(board.holeCount, 4);
    EXPECT_EQ(board.rowCount, 10);
    EXPECT_EQ(board.noDuplicates, 1);
    EXPECT_EQ(board.currentRow, 0);
    EXPECT_EQ(board.revealed, 0);
    for (WORD i = 0; i < board.rowCount; ++i) {
        EXPECT_EQ(pegsOf(*board.rows[i]), std::vector<WORD>(4, EMPTY_PEG)) << "row " << i;
        EXPECT_EQ(board.rows[i]->wellPlaced + board.rows[i]->misplaced, 0);
    }
    ASSERT_EQ(board.secret->holeCount, 4);
    const auto secret = pegsOf(*board.secret);
    EXPECT_EQ(std::set<WORD>(secret.begin(), secret.end()).size(), 4u);
    for (WORD peg : secret) EXPECT_LT(peg, 6);
}

TEST(GameBoardConstruction, DrawsExactlyOneSecretFromTheGenerator) {
    std::srand(1234);
    PegRow expected(5);
    expected.randomize(8, 0);
    std::srand(1234);
    GameBoard board(8, 5, MAX_ROWS, 0);
    EXPECT_EQ(pegsOf(*board.secret), pegsOf(expected));
}

TEST(GameBoardConstruction, KeepsTheNoDuplicatesValueAsGiven) {
    GameBoard board(9, 3, MAX_ROWS, 7);
    EXPECT_EQ(board.noDuplicates, 7);
    const auto secret = pegsOf(*board.secret);
    EXPECT_EQ(std::set<WORD>(secret.begin(), secret.end()).size(), 3u);
}

TEST(GameBoardConstruction, RunningOutOfMemoryAtAnyAllocationGivesABoardThatIsNoGame) {
    // The row array, ten rows and the secret: twelve allocations, each made to fail in turn,
    // then all of them.
    std::vector<std::string> faults;
    for (int n = 1; n <= 12; ++n) faults.push_back("new#" + std::to_string(n) + "=8");
    faults.push_back("new=8");
    for (const std::string& fault : faults) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ppc::faults::configure(fault));
        GameBoard* board = new GameBoard(6, 4, MAX_ROWS, 1);
        ppc::faults::clear();
        EXPECT_FALSE(board->isBuilt());
        board->layout(3);
        WORD column = 0;
        EXPECT_FALSE(board->hitTest(10, 10, &column));
        EXPECT_FALSE(board->validateRow(nullptr));
        board->setPeg(0, 1, nullptr);
        board->paint(nullptr);
        board->reveal(nullptr);
        EXPECT_EQ(board->revealed, 0);
        EXPECT_FALSE(board->load(u"\\Program Files\\Vornik\\Vornik.dta"));
        delete board;  // the sanitizers see any row that is lost or freed twice
    }
    GameBoard board(6, 4, MAX_ROWS, 1);
    EXPECT_TRUE(board.isBuilt());
}

TEST(GameBoardLayout, PutsRowsTwentyFourApartAndTheSecretBelowTheSeparator) {
    GameBoard board(6, 4, MAX_ROWS, 1);
    board.layout(3);
    EXPECT_EQ(board.top, 3);
    for (WORD i = 0; i < 10; ++i) EXPECT_EQ(board.rows[i]->top, 3 + 24 * i);
    EXPECT_EQ(board.rows[9]->top, 219);
    EXPECT_EQ(board.secret->top, 247);
    board.layout(0);
    EXPECT_EQ(board.rows[9]->top, 216);
    EXPECT_EQ(board.secret->top, 244);
}

TEST(GameBoardNewGame, TakesTheNewRulesForEveryRowAndTheSecret) {
    GameBoard board(6, 4, MAX_ROWS, 1);
    board.layout(3);
    board.currentRow = 3;
    board.rows[0]->setPeg(0, 2);
    board.newGame(9, 5, 0);
    EXPECT_EQ(board.colorCount, 9);
    EXPECT_EQ(board.holeCount, 5);
    EXPECT_EQ(board.noDuplicates, 0);
    EXPECT_EQ(board.currentRow, 0);
    EXPECT_EQ(board.rowCount, 10);
    for (WORD i = 0; i < 10; ++i) {
        EXPECT_EQ(pegsOf(*board.rows[i]), std::vector<WORD>(5, EMPTY_PEG)) << "row " << i;
        EXPECT_EQ(board.rows[i]->top, 3 + 24 * i);
    }
    EXPECT_EQ(board.secret->holeCount, 5);
    EXPECT_TRUE(board.secret->isComplete());
    for (WORD peg : pegsOf(*board.secret)) EXPECT_LT(peg, 9);
}

TEST_F(BoardTest, AnIncompleteRowIsNotValidated) {
    compose({0, 1, 2});
    EXPECT_FALSE(board_.validateRow(dc_));
    EXPECT_EQ(board_.currentRow, 0);
    EXPECT_EQ(board_.rows[0]->wellPlaced + board_.rows[0]->misplaced, 0);
}

TEST_F(BoardTest, ACompleteRowIsScoredAndTheGameMovesOn) {
    compose({1, 0, 2, 5});
    EXPECT_FALSE(board_.validateRow(dc_));
    EXPECT_EQ(board_.currentRow, 1);
    EXPECT_EQ(board_.rows[0]->wellPlaced, 1);
    EXPECT_EQ(board_.rows[0]->misplaced, 2);
    EXPECT_EQ(pegsOf(*board_.rows[1]), std::vector<WORD>(4, EMPTY_PEG));
}

TEST_F(BoardTest, AWinningRowAnswersTrueAndStillMovesOn) {
    compose({0, 1, 2, 3});
    EXPECT_TRUE(board_.validateRow(dc_));
    EXPECT_EQ(board_.currentRow, 1);
    EXPECT_EQ(board_.rows[0]->wellPlaced, 4);
}

TEST_F(BoardTest, TheTenthRowEndsAtTheRowCountWhetherItWinsOrNot) {
    for (bool lastWins : {false, true}) {
        board_.newGame(6, 4, 1);
        for (WORD i = 0; i < 4; ++i) board_.secret->pegs[i] = i;
        for (int row = 0; row < 9; ++row) {
            compose({5, 5, 5, 5});
            ASSERT_FALSE(board_.validateRow(dc_));
        }
        compose(lastWins ? std::vector<WORD>{0, 1, 2, 3} : std::vector<WORD>{3, 2, 1, 0});
        EXPECT_EQ(board_.validateRow(dc_), lastWins);
        EXPECT_EQ(board_.currentRow, 10);
        // The owner makes no further row call; one that came anyway changes nothing.
        EXPECT_FALSE(board_.validateRow(dc_));
        WORD column = 0;
        EXPECT_FALSE(board_.hitTest(10, 243, &column));
        board_.setPeg(0, 1, dc_);
        EXPECT_EQ(board_.currentRow, 10);
    }
}

TEST_F(BoardTest, TapsReachOnlyTheCurrentRow) {
    WORD column = 9;
    EXPECT_TRUE(board_.hitTest(30, 3, &column));
    EXPECT_EQ(column, 1);
    column = 9;
    EXPECT_FALSE(board_.hitTest(30, 27, &column));   // row 1
    EXPECT_FALSE(board_.hitTest(30, 250, &column));  // the secret
    EXPECT_EQ(column, 9);
    compose({5, 5, 5, 5});
    board_.validateRow(dc_);
    EXPECT_FALSE(board_.hitTest(30, 10, &column));
    EXPECT_TRUE(board_.hitTest(80, 30, &column));
    EXPECT_EQ(column, 3);
}

TEST_F(BoardTest, SetPegStoresInTheCurrentRowOnly) {
    board_.setPeg(2, 4, dc_);
    board_.setPeg(4, 4, dc_);  // outside the row: nothing
    EXPECT_EQ(pegsOf(*board_.rows[0]), (std::vector<WORD>{EMPTY_PEG, EMPTY_PEG, 4, EMPTY_PEG}));
    EXPECT_EQ(pegsOf(*board_.rows[1]), std::vector<WORD>(4, EMPTY_PEG));
}

TEST_F(BoardTest, RevealMarksTheSecretShownAndCanBeRepeated) {
    board_.reveal(dc_);
    EXPECT_EQ(board_.revealed, 1);
    board_.reveal(dc_);
    EXPECT_EQ(board_.revealed, 1);
    EXPECT_EQ(pegsOf(*board_.secret), (std::vector<WORD>{0, 1, 2, 3}));
}

}  // namespace
