// The H key's hint, played in the real program: H then Enter wins, the row filled as picks in the
// palette fill it, and nothing where there must be no hint.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "board_on_screen.h"
#include "menu_bar_buttons.h"
#include "model/code_breaker.h"
#include "model/game_board.h"
#include "program_run.h"
#include "support/case_names.h"

namespace app_test {
namespace {

std::string digitsOf(const WORD* pegs, WORD holes) {
    std::string text;
    for (WORD i = 0; i < holes; ++i) text += static_cast<char>('0' + pegs[i]);
    return text;
}

// The rows that following the hint from `game` scores, as the model plays them: the saved rows,
// then the hints until the win.
std::vector<std::string> rowsFollowingTheHint(const SavedGame& game) {
    GameBoard board(game.colorCount, game.holeCount, MAX_ROWS, game.noDuplicates);
    for (WORD i = 0; i < game.holeCount; ++i) board.secret->pegs[i] = game.secret[i];
    std::vector<std::string> rows;
    for (const SavedRow& saved : game.rows) {
        for (WORD i = 0; i < game.holeCount; ++i) board.rows[board.currentRow]->pegs[i] = saved.pegs[i];
        board.rows[board.currentRow++]->score(*board.secret);
        rows.push_back(digitsOf(saved.pegs.data(), game.holeCount));
    }
    bool won = false;
    while (!won && board.currentRow < MAX_ROWS) {
        PegRow* row = board.rows[board.currentRow];
        if (!suggestCode(board, row->pegs)) break;
        rows.push_back(digitsOf(row->pegs, game.holeCount));
        won = row->score(*board.secret);
        ++board.currentRow;
    }
    return rows;
}

SavedGame gameOf(WORD colours, WORD holes, int noDuplicates, std::vector<WORD> secret) {
    SavedGame game;
    game.colorCount = colours;
    game.holeCount = holes;
    game.noDuplicates = noDuplicates;
    game.secret = std::move(secret);
    return game;
}

struct HintedGame {
    const char* what;
    SavedGame game;
    std::size_t rows;  // the rows the game takes, the won one included
};

void PrintTo(const HintedGame& game, std::ostream* out) {
    *out << game.what;
}

class FollowingTheHint : public testing::TestWithParam<HintedGame> {};

// Ten times H then Enter: the hint's rows scored one after the other to the win, which Enter
// answers; then the keys on the finished game change nothing.
TEST_P(FollowingTheHint, HThenEnterWinsTheGame) {
    const SavedGame& game = GetParam().game;
    Device device;
    device.writeSavedGame(game);
    Script script;
    for (int k = 0; k < MAX_ROWS; ++k) script.key("H").key("Enter");
    script.snapshot(device.shotFile("over.png")).key("H").snapshot(device.shotFile("again.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));

    const std::vector<std::string> rows = rowsFollowingTheHint(game);
    ASSERT_EQ(rows.size(), GetParam().rows);
    const ppc::Surface over = device.shot("over.png");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(pegsAt(over, rowTop(static_cast<int>(r)), game.holeCount), rows[r]) << "row " << r;
    }
    EXPECT_EQ(markersAt(over, rowTop(static_cast<int>(rows.size()) - 1), game.holeCount),
              std::string(game.holeCount, 'b'));
    EXPECT_EQ(pegsAt(over, rowTop(static_cast<int>(rows.size())), game.holeCount), std::string(game.holeCount, '_'));
    EXPECT_EQ(pegsAt(over, SECRET_TOP, game.holeCount), digitsOf(game.secret.data(), game.holeCount));
    EXPECT_FALSE(std::filesystem::exists(device.savedGamePath())) << "the game was won and is over";
    EXPECT_EQ(device.shot("again.png").pixels, over.pixels) << "no hint on a finished game";
}

INSTANTIATE_TEST_SUITE_P(
    Games, FollowingTheHint,
    testing::Values(HintedGame{"FiveHolesNineColoursRepeatsInNineRows", gameOf(9, 5, 0, {4, 7, 7, 5, 2}), 9},
                    HintedGame{"FiveHolesNineColoursDistinctInEightRows", gameOf(9, 5, 1, {8, 0, 7, 6, 5}), 8},
                    HintedGame{"FourHolesSixColoursRepeatsInSixRows", gameOf(6, 4, 0, {3, 5, 5, 4}), 6},
                    HintedGame{"ResumedAfterARowOfThePlayersOwn", oneScoredRow(), 5}),
    testing_support::namedBy(&HintedGame::what));

// The resumed game's row (white, yellow, red: two misplaced) leaves the hint black, white, yellow.
TEST(HintKey, FillsTheRowAsPicksInThePaletteWouldAndLeavesTheFrameWhereItWas) {
    Device device;
    device.writeSavedGame(oneScoredRow());
    Script script;
    script.key("H").snapshot(device.shotFile("hinted.png"));
    script.key("Right").key("Right").key("1").snapshot(device.shotFile("changed.png"));
    script.key("H").snapshot(device.shotFile("again.png")).key("Enter").snapshot(device.shotFile("scored.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));

    const ppc::Surface hinted = device.shot("hinted.png");
    EXPECT_EQ(pegsAt(hinted, rowTop(1), 3), "102");
    EXPECT_EQ(markersAt(hinted, rowTop(1), 3), "...") << "filled, not checked";
    EXPECT_EQ(rowMarkerAt(hinted), 1);
    EXPECT_EQ(keyCursorAt(hinted, 3), "none") << "the hint shows no frame";
    EXPECT_EQ(keyCursorAt(device.shot("changed.png"), 3), "row 1 hole 2");
    const ppc::Surface again = device.shot("again.png");
    EXPECT_EQ(pegsAt(again, rowTop(1), 3), "102") << "every hole takes the hint, the keyed one too";
    EXPECT_EQ(keyCursorAt(again, 3), "row 1 hole 2") << "the frame stays where it was";
    const ppc::Surface scored = device.shot("scored.png");
    EXPECT_EQ(markersAt(scored, rowTop(1), 3), ".ww");
    EXPECT_EQ(rowMarkerAt(scored), 2);
    SavedGame expected = oneScoredRow();
    expected.rows.push_back({{1, 0, 2}, 2, 0});
    EXPECT_EQ(testing_support::readFile(device.savedGamePath()), savedGameBytes(expected))
        << "a hinted row is saved as any other, and nothing else is";

    Device picked;
    picked.writeSavedGame(oneScoredRow());
    ASSERT_TRUE(endedCleanly(picked.run(Script().fillRow(1, {1, 0, 2}, 6).snapshot(picked.shotFile("picked.png")))));
    EXPECT_EQ(picked.shot("picked.png").pixels, hinted.pixels) << "the same screen as the palette's picks";
}

// Rows that no code fits: H does nothing at all.
SavedGame contradictoryGame() {
    SavedGame game = oneScoredRow();
    game.rows = {{{0, 2, 3}, 2, 0}, {{0, 2, 3}, 0, 1}};
    return game;
}

struct NoHintCase {
    const char* what;
    SavedGame game;
    void (*open)(Script&);   // what is up when H comes
    void (*press)(Script&);  // the key or the typing
    void (*close)(Script&);  // what takes it away again
};

void PrintTo(const NoHintCase& c, std::ostream* out) {
    *out << c.what;
}

void nothing(Script&) {}
void pressH(Script& script) {
    script.key("H");
}

// The soft keyboard types characters only: its h, then Shift and its h, AZERTY's middle row.
void typeOnTheSoftKeyboard(Script& script) {
    const int panelTop = 214;
    script.tap(110, panelTop + 40).tap(20, panelTop + 56).tap(110, panelTop + 40);
}

class NoHint : public testing::TestWithParam<NoHintCase> {};

TEST_P(NoHint, TheKeyChangesNothing) {
    const NoHintCase& c = GetParam();
    Device device;
    device.writeSavedGame(c.game);
    Script script;
    c.open(script);
    script.snapshot(device.shotFile("before.png"));
    c.press(script);
    script.snapshot(device.shotFile("during.png"));
    c.close(script);
    script.snapshot(device.shotFile("after.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));

    const ppc::Surface before = device.shot("before.png");
    EXPECT_EQ(device.shot("during.png").pixels, before.pixels);
    const int current = static_cast<int>(c.game.rows.size());
    const ppc::Surface after = device.shot("after.png");
    EXPECT_EQ(pegsAt(after, rowTop(current), c.game.holeCount), std::string(c.game.holeCount, '_'))
        << "no hint came afterwards either";
    EXPECT_EQ(pegsAt(after, rowTop(current - 1), c.game.holeCount),
              digitsOf(c.game.rows.back().pegs.data(), c.game.holeCount))
        << "the saved game was resumed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoHint,
    testing::Values(NoHintCase{"CtrlH", oneScoredRow(), nothing, [](Script& s) { s.key("Ctrl+H"); }, nothing},
                    NoHintCase{"RowsThatNoCodeFits", contradictoryGame(), nothing, pressH, nothing},
                    NoHintCase{"AQuestionUp", oneScoredRow(), [](Script& s) { s.giveUpButton(); }, pressH,
                               [](Script& s) { s.press("Non"); }},
                    NoHintCase{"ThePaletteOpen", oneScoredRow(), [](Script& s) { s.tap(holeCentre(1, 0)); }, pressH,
                               [](Script& s) { s.key("Escape"); }},
                    NoHintCase{"TheAboutBoxUp", oneScoredRow(), [](Script& s) { s.menuCommand("A propos de Vornik"); },
                               pressH, [](Script& s) { s.press("ok"); }},
                    NoHintCase{"AGameGivenUp", oneScoredRow(), [](Script& s) { s.giveUpButton().press("Oui"); }, pressH,
                               nothing},
                    NoHintCase{"TheSoftKeyboardsLetters", oneScoredRow(), [](Script& s) { s.tap(INPUT_PANEL_BUTTON); },
                               typeOnTheSoftKeyboard, nothing}),
    testing_support::namedBy(&NoHintCase::what));

}  // namespace
}  // namespace app_test
