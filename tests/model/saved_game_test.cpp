// The saved game file: its bytes, its path, the round trip, and files that are cut or hostile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

#include "core/faults.h"
#include "model/game_board.h"
#include "model/saved_game.h"
#include "support/device_store_root.h"
#include "support/le_bytes.h"
#include "support/temp_dir.h"

namespace {

using testing_support::putDword;
using testing_support::putWord;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

constexpr WCHAR SAVE_PATH[] = u"\\Program Files\\Vornik\\Vornik.dta";

std::string le16(unsigned value) {
    std::string bytes;
    putWord(bytes, value);
    return bytes;
}

std::string header(unsigned colors, unsigned holes, unsigned rowCount, unsigned noDuplicates, unsigned currentRow) {
    std::string bytes;
    for (const unsigned value : {colors, holes, rowCount}) putWord(bytes, value);
    putDword(bytes, noDuplicates);
    putWord(bytes, currentRow);
    return bytes;
}

std::string record(const std::vector<unsigned>& pegs, unsigned misplaced, unsigned wellPlaced) {
    std::string bytes;
    putWord(bytes, static_cast<unsigned>(pegs.size()));
    for (const unsigned value : pegs) putWord(bytes, value);
    putWord(bytes, misplaced);
    putWord(bytes, wellPlaced);
    return bytes;
}

std::string repeated(const std::string& bytes, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += bytes;
    return all;
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

// Everything a board holds, to tell whether a failed load left it exactly as it was.
std::vector<int> imageOf(const GameBoard& board) {
    std::vector<int> image = {board.colorCount, board.holeCount, board.rowCount, board.noDuplicates,
                              board.currentRow, board.top,       board.revealed};
    auto addRow = [&image](const PegRow& row) {
        image.insert(image.end(), row.pegs, row.pegs + MAX_HOLES);
        image.insert(image.end(), {row.holeCount, row.misplaced, row.wellPlaced, row.top});
    };
    addRow(*board.secret);
    for (WORD i = 0; i < board.rowCount; ++i) addRow(*board.rows[i]);
    return image;
}

void setRow(PegRow& row, const std::vector<WORD>& pegs, WORD misplaced, WORD wellPlaced) {
    for (std::size_t i = 0; i < pegs.size(); ++i) row.setPeg(static_cast<WORD>(i), pegs[i]);
    row.misplaced = misplaced;
    row.wellPlaced = wellPlaced;
}

// A device store of its own for each test, with the program's folder in it.
class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(testing_support::useDeviceRoot(root_.path(), &problem)) << problem;
        std::srand(42);
    }
    void TearDown() override { ppc::faults::clear(); }

    std::filesystem::path hostFile() const { return root_ / "Program Files/Vornik/Vornik.dta"; }
    std::string savedBytes(const GameBoard& board) {
        board.save(SAVE_PATH);
        return readFile(hostFile());
    }
    // A fresh board as the owner builds it, and whether loading `bytes` into it left it intact.
    void expectRefused(const std::string& bytes, const std::string& why) {
        SCOPED_TRACE(why + ": " + hex(bytes));
        writeFile(hostFile(), bytes);
        GameBoard board(6, 3, MAX_ROWS, 1);
        board.layout(3);
        const auto before = imageOf(board);
        EXPECT_FALSE(board.load(SAVE_PATH));
        EXPECT_EQ(imageOf(board), before);
    }

    TempDir root_;
};

// A 4-hole game of 6 colours with rows 0 to 2 validated against the secret 2 5 0 3.
std::string threeRowGame() {
    return header(6, 4, 10, 1, 3) + record({2, 5, 0, 3}, 0, 0) + record({0, 1, 2, 3}, 2, 0) +
           record({2, 5, 3, 0}, 2, 2) + record({2, 5, 0, 3}, 0, 4);
}

TEST_F(SavedGameTest, TheExampleGameIsItsTwentySixBytes) {
    GameBoard board(6, 4, MAX_ROWS, 1);
    setRow(*board.secret, {2, 5, 0, 3}, 0, 0);
    EXPECT_EQ(hex(savedBytes(board)), "06 00 04 00 0A 00 01 00 00 00 00 00 04 00 02 00 05 00 00 00 03 00 00 00 00 00");
}

TEST_F(SavedGameTest, TheFlagTakesFourBytesAtOffsetSixAndTheCurrentRowFollows) {
    GameBoard board(6, 4, MAX_ROWS, 0x01020304);
    board.currentRow = 1;
    setRow(*board.rows[0], {1, 1, 1, 1}, 0, 1);
    const std::string bytes = savedBytes(board);
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(hex(bytes.substr(6, 6)), "04 03 02 01 01 00");
}

TEST_F(SavedGameTest, SizeGrowsWithTheHolesAndTheRowsValidated) {
    struct Case {
        WORD holes;
        WORD validated;
        std::size_t size;
    } cases[] = {{4, 0, 26}, {4, 3, 68}, {5, 9, 172}, {3, 0, 24}};
    for (const Case& c : cases) {
        GameBoard board(6, c.holes, MAX_ROWS, 1);
        for (WORD k = 0; k < c.validated; ++k) setRow(*board.rows[k], std::vector<WORD>(c.holes, 1), 0, 0);
        board.currentRow = c.validated;
        EXPECT_EQ(savedBytes(board).size(), c.size) << c.holes << " holes, " << c.validated << " rows";
    }
}

TEST_F(SavedGameTest, AFileOfThreeRowsIsWrittenInFileOrder) {
    GameBoard board(6, 4, MAX_ROWS, 1);
    setRow(*board.secret, {2, 5, 0, 3}, 0, 0);
    setRow(*board.rows[0], {0, 1, 2, 3}, 2, 0);
    setRow(*board.rows[1], {2, 5, 3, 0}, 2, 2);
    setRow(*board.rows[2], {2, 5, 0, 3}, 0, 4);
    setRow(*board.rows[3], {4, 4}, 0, 0);  // being composed: not stored
    board.currentRow = 3;
    EXPECT_EQ(hex(savedBytes(board)), hex(threeRowGame()));
}

TEST_F(SavedGameTest, ARoundTripResumesTheStoredGameWhateverTheBoardWasBuiltWith) {
    GameBoard saved(8, 5, MAX_ROWS, 0);
    setRow(*saved.secret, {7, 7, 0, 1, 6}, 0, 0);
    setRow(*saved.rows[0], {7, 1, 2, 3, 4}, 1, 1);
    setRow(*saved.rows[1], {7, 7, 6, 1, 0}, 3, 2);
    setRow(*saved.rows[2], {5, 5, 5, 5, 5}, 0, 0);
    setRow(*saved.rows[3], {1, 2}, 0, 0);
    saved.currentRow = 3;
    saved.save(SAVE_PATH);

    GameBoard resumed(6, 4, MAX_ROWS, 1);
    resumed.layout(3);
    ASSERT_TRUE(resumed.load(SAVE_PATH));
    // Colours, holes, rows, duplicate rule, current row, revealed: the stored game's, not the
    // board's own.
    const std::vector<int> rules = {resumed.colorCount,   resumed.holeCount,  resumed.rowCount,
                                    resumed.noDuplicates, resumed.currentRow, resumed.revealed};
    EXPECT_EQ(rules, (std::vector<int>{8, 5, 10, 0, 3, 0}));
    auto pegs = [](const PegRow& row) { return std::vector<WORD>(row.pegs, row.pegs + row.holeCount); };
    EXPECT_EQ(pegs(*resumed.secret), pegs(*saved.secret));
    EXPECT_EQ(resumed.secret->wellPlaced + resumed.secret->misplaced, 0);
    for (WORD k = 0; k < 3; ++k) {
        EXPECT_EQ(pegs(*resumed.rows[k]), pegs(*saved.rows[k])) << "row " << k;
        EXPECT_EQ(resumed.rows[k]->misplaced, saved.rows[k]->misplaced) << "row " << k;
        EXPECT_EQ(resumed.rows[k]->wellPlaced, saved.rows[k]->wellPlaced) << "row " << k;
    }
    for (WORD k = 3; k < 10; ++k) {
        EXPECT_EQ(pegs(*resumed.rows[k]), std::vector<WORD>(5, EMPTY_PEG)) << "row " << k;
        EXPECT_EQ(resumed.rows[k]->wellPlaced + resumed.rows[k]->misplaced, 0) << "row " << k;
    }
    // The place on screen is the board's own, not the file's.
    EXPECT_EQ(resumed.top, 3);
    EXPECT_EQ(resumed.rows[9]->top, 219);
    EXPECT_EQ(resumed.secret->top, 247);
    // The file stays: only the exit steps remove it.
    EXPECT_TRUE(std::filesystem::exists(hostFile()));
}

TEST_F(SavedGameTest, TheLongestGameTheProgramStoresLoads) {
    writeFile(hostFile(),
              header(9, 5, 10, 0, 9) + record({8, 8, 8, 8, 8}, 0, 0) + repeated(record({8, 0, 1, 2, 3}, 0, 1), 9));
    GameBoard board(6, 3, MAX_ROWS, 1);
    EXPECT_TRUE(board.load(SAVE_PATH));
    EXPECT_EQ(board.currentRow, 9);
    EXPECT_EQ(board.rows[9]->holeCount, 5);
    EXPECT_FALSE(board.rows[9]->isComplete());
}

TEST_F(SavedGameTest, NoFileLeavesTheBoardAsBuilt) {
    GameBoard board(6, 4, MAX_ROWS, 1);
    const auto before = imageOf(board);
    EXPECT_FALSE(board.load(SAVE_PATH));
    EXPECT_EQ(imageOf(board), before);
}

TEST_F(SavedGameTest, AFileCutAtAnyLengthIsRefusedAndLeavesTheBoardAsBuilt) {
    const std::string whole = threeRowGame();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        expectRefused(whole.substr(0, length), "cut at " + std::to_string(length));
    }
    writeFile(hostFile(), whole);
    GameBoard board(6, 3, MAX_ROWS, 1);
    EXPECT_TRUE(board.load(SAVE_PATH));
}

TEST_F(SavedGameTest, HostileFilesAreRefusedAndLeaveTheBoardAsBuilt) {
    const std::string secret = record({2, 5, 0, 3}, 0, 0);
    const std::string row = record({0, 1, 2, 3}, 2, 0);
    struct Case {
        std::string why;
        std::string bytes;
    } cases[] = {
        {"hole count 0", header(6, 0, 10, 1, 0) + record({}, 0, 0)},
        {"hole count 6", header(6, 6, 10, 1, 0) + record({0, 1, 2, 3, 4, 5}, 0, 0)},
        {"hole count 0xFFFF", header(6, 0xFFFF, 10, 1, 0) + secret},
        {"a record of 6 holes", header(6, 4, 10, 1, 1) + secret + record({0, 1, 2, 3, 4, 5}, 0, 0)},
        {"a record of 0xFFFF holes", header(6, 4, 10, 1, 0) + le16(0xFFFF) + std::string(200, '\0')},
        {"a record of another hole count", header(6, 4, 10, 1, 1) + secret + record({0, 1, 2}, 0, 0)},
        {"a secret of another hole count", header(6, 4, 10, 1, 0) + record({0, 1, 2, 3, 4}, 0, 0)},
        {"row count 11", header(6, 4, 11, 1, 0) + secret},
        {"row count 9", header(6, 4, 9, 1, 0) + secret},
        {"current row 10", header(6, 4, 10, 1, 10) + secret + repeated(row, 10)},
        {"current row 0xFFFF", header(6, 4, 10, 1, 0xFFFF) + secret + row},
        {"colour count 0", header(0, 4, 10, 1, 0) + secret},
        {"colour count 10", header(10, 4, 10, 1, 0) + secret},
        {"a stored peg of 9", header(9, 4, 10, 0, 1) + secret + record({0, 9, 2, 3}, 0, 0)},
        {"a stored peg of 64", header(6, 4, 10, 1, 1) + secret + record({0, 64, 2, 3}, 0, 0)},
        {"a peg at the colour count", header(6, 4, 10, 1, 1) + secret + record({0, 6, 2, 3}, 0, 0)},
        {"a secret peg of 9", header(9, 4, 10, 1, 0) + record({0, 9, 2, 3}, 0, 0)},
        {"counts above the holes", header(6, 4, 10, 1, 1) + secret + record({0, 1, 2, 3}, 3, 2)},
        {"counts of 0xFFFF", header(6, 4, 10, 1, 1) + secret + record({0, 1, 2, 3}, 0xFFFF, 1)},
        {"secret counts above the holes", header(6, 4, 10, 1, 0) + record({2, 5, 0, 3}, 0, 5)},
    };
    for (const Case& c : cases) expectRefused(c.bytes, c.why);
}

TEST_F(SavedGameTest, ASaveThatCannotCreateItsFileWritesNothing) {
    GameBoard board(6, 4, MAX_ROWS, 1);
    board.save(u"\\No Such Folder\\Vornik.dta");
    EXPECT_FALSE(std::filesystem::exists(root_ / "No Such Folder"));
}

// The writes that a save makes after a failed one are counted: the device store keeps the older
// file whole when any write of a new one fails, so the file shows none of them.
TEST_F(SavedGameTest, AFailedHeaderWriteDoesNotStopTheRest) {
    writeFile(hostFile(), threeRowGame());
    GameBoard board(6, 4, MAX_ROWS, 1);
    setRow(*board.secret, {2, 5, 0, 3}, 0, 0);
    ASSERT_TRUE(ppc::faults::configure("WriteFile#2=112"));  // the hole count
    board.save(SAVE_PATH);
    EXPECT_EQ(ppc::faults::callsSeen("WriteFile"), 9u) << "the five header fields and the secret's four writes";
    EXPECT_EQ(hex(readFile(hostFile())), hex(threeRowGame())) << "the older file, whole";
}

TEST_F(SavedGameTest, AFailedWriteEndsItsRecordButNotTheNextOne) {
    writeFile(hostFile(), threeRowGame());
    GameBoard board(6, 4, MAX_ROWS, 1);
    setRow(*board.secret, {2, 5, 0, 3}, 0, 0);
    setRow(*board.rows[0], {0, 1, 2, 3}, 2, 0);
    board.currentRow = 1;
    ASSERT_TRUE(ppc::faults::configure("WriteFile#6=112"));  // the secret's hole count
    board.save(SAVE_PATH);
    EXPECT_EQ(ppc::faults::callsSeen("WriteFile"), 10u)
        << "the header, the secret's failed first write, the row's four";
    EXPECT_EQ(hex(readFile(hostFile())), hex(threeRowGame())) << "the older file, whole";
}

TEST_F(SavedGameTest, TheSavePathIsBesideTheExecutable) {
    WCHAR path[MAX_PATH];
    buildSavePath(path);
    EXPECT_EQ(std::u16string(path), u"\\Program Files\\Vornik\\Vornik.dta");
}

std::u16string placed(const std::u16string& modulePath) {
    WCHAR path[MAX_PATH] = {};
    modulePath.copy(path, MAX_PATH - 1);
    placeSaveFileName(path);
    return path;
}

TEST(SaveFileName, TakesThePlaceOfTheExecutablesName) {
    EXPECT_EQ(placed(u"\\Program Files\\Vornik\\Vornik.exe"), u"\\Program Files\\Vornik\\Vornik.dta");
    EXPECT_EQ(placed(u"\\Vornik.exe"), u"\\Vornik.dta");
    EXPECT_EQ(placed(u"\\Jeux\\"), u"\\Jeux\\Vornik.dta");
    EXPECT_EQ(placed(u"Vornik.exe"), u"Vornik.dta");
    EXPECT_EQ(placed(u""), u"Vornik.dta");
}

TEST(SaveFileName, ADirectoryTooLongForTheNameGivesAnEmptyPath) {
    // "Vornik.dta" and its zero take 11 characters: a name starting at index 249 just fits.
    const std::u16string fits = u"\\" + std::u16string(247, u'd') + u"\\x.exe";
    EXPECT_EQ(placed(fits), u"\\" + std::u16string(247, u'd') + u"\\Vornik.dta");
    EXPECT_EQ(placed(u"\\" + std::u16string(248, u'd') + u"\\x.exe"), u"");
    EXPECT_EQ(placed(u"\\" + std::u16string(257, u'd') + u"\\"), u"");
    EXPECT_EQ(placed(std::u16string(259, u'd')), u"Vornik.dta");
}

TEST_F(SavedGameTest, AnEmptyPathLoadsNothingAndSavesNothing) {
    GameBoard board(6, 4, MAX_ROWS, 1);
    const auto before = imageOf(board);
    EXPECT_FALSE(board.load(u""));
    EXPECT_EQ(imageOf(board), before);
    board.save(u"");
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_.path())) {
        entries += entry.is_regular_file();
    }
    EXPECT_EQ(entries, 0u);
}

}  // namespace
