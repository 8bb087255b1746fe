// Playing a resumed game of known secret with the stylus: the palette, the pegs, the scores, the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "board_on_screen.h"
#include "menu_bar_buttons.h"
#include "program_run.h"
#include "reference_screens.h"
#include "support/case_names.h"

namespace app_test {
namespace {

// 6 colours and 3 holes, secret yellow, blue, white, nothing validated; the settings say 8.
class ResumedGame : public testing::Test {
protected:
    void SetUp() override {
        game_.colorCount = 6;
        game_.holeCount = 3;
        game_.secret = {2, 5, 0};
        device_.writeSavedGame(game_);
        device_.writeSettings(3, 8, 1);
    }
    ppc::Surface shot(const std::string& name) const { return device_.shot(name); }
    std::filesystem::path file(const std::string& name) const { return device_.shotFile(name); }

    Device device_;
    SavedGame game_;
};

TEST_F(ResumedGame, ATapOnAHoleOpensThePaletteOfTheGamesColoursAtTheTap) {
    const POINT tap = holeCentre(0, 1);
    Script script;
    script.tap(tap).snapshot(file("palette.png")).tap(200, 280).snapshot(file("dismissed.png"));
    ASSERT_TRUE(endedCleanly(device_.run(script)));

    const ppc::Surface palette = shot("palette.png");
    EXPECT_EQ(swatchesAt(palette, tap), (std::vector<int>{0, 1, 2, 3, 4, 5}))
        << "6 colours for the saved game, though the settings say 8";
    EXPECT_EQ(pixelHex(palette, tap.x, tap.y), "#000000") << "the frame's corner at the tap";
    EXPECT_EQ(pixelHex(palette, tap.x, tap.y + 2 + 20 * 6 - 1), "#000000") << "the frame's bottom";

    const ppc::Surface dismissed = shot("dismissed.png");
    EXPECT_EQ(pegsAt(dismissed, rowTop(0), 3), "___") << "dismissing picks nothing";
    EXPECT_TRUE(onlyBackground(dismissed, RECT{80, rowTop(1), 240, rowTop(6)}))
        << "the board beneath the palette is whole again";
}

TEST_F(ResumedGame, TapsOutsideTheCurrentRowsHolesOpenNothing) {
    // Client points (the screen is 26 pixels lower): the next row, the gap between rows, the
    // marker area, the secret, and the right of the last hole.
    const POINT taps[] = {{14, 37}, {14, 25}, {86, 10}, {14, 257}, {150, 10}, {14, 120}};
    Script script;
    script.snapshot(file("before.png"));
    for (std::size_t i = 0; i < std::size(taps); ++i) {
        script.tap(taps[i].x, taps[i].y + CLIENT_TOP).snapshot(file("tap" + std::to_string(i) + ".png"));
    }
    ASSERT_TRUE(endedCleanly(device_.run(script)));
    const ppc::Surface before = shot("before.png");
    for (std::size_t i = 0; i < std::size(taps); ++i) {
        EXPECT_EQ(shot("tap" + std::to_string(i) + ".png").pixels, before.pixels)
            << "tap at client (" << taps[i].x << ", " << taps[i].y << ")";
    }
}

TEST_F(ResumedGame, EachHoleTakesTheTapsOfItsWholeCell) {
    // Client (0, 3) and (27, 23) fall on hole 0, (28, 10) on hole 1, (52, 3) on hole 2.
    Script script;
    const auto pick = [&script](int x, int y, int colour) {
        const POINT tap{x, y + CLIENT_TOP};
        script.tap(tap).tap(swatchCentre(paletteCorner(tap, 6), colour));
    };
    pick(0, 3, 3);
    script.snapshot(file("first.png"));
    pick(27, 23, 4);
    pick(28, 10, 1);
    pick(52, 3, 5);
    script.snapshot(file("all.png"));
    ASSERT_TRUE(endedCleanly(device_.run(script)));
    EXPECT_EQ(pegsAt(shot("first.png"), rowTop(0), 3), "3__");
    EXPECT_EQ(pegsAt(shot("all.png"), rowTop(0), 3), "415") << "a second choice replaces the first";
}

TEST_F(ResumedGame, TheCheckMarkScoresACompleteRowAndMovesTheMarker) {
    Script script;
    script.fillRow(0, {0, 2, 3}, 6).snapshot(file("filled.png")).validateButton().snapshot(file("first.png"));
    script.fillRow(1, {2, 5, 1}, 6).validateButton();
    script.placePeg(2, 0, 4, 6).validateButton().snapshot(file("incomplete.png"));
    ASSERT_TRUE(endedCleanly(device_.run(script)));

    const ppc::Surface filled = shot("filled.png");
    EXPECT_EQ(pegsAt(filled, rowTop(0), 3), "023");
    EXPECT_EQ(markersAt(filled, rowTop(0), 3), "...") << "no score before the check";
    EXPECT_EQ(rowMarkerAt(filled), 0);

    const ppc::Surface first = shot("first.png");
    EXPECT_EQ(markersAt(first, rowTop(0), 3), ".ww") << "white and yellow are misplaced";
    EXPECT_EQ(rowMarkerAt(first), 1);

    const ppc::Surface incomplete = shot("incomplete.png");
    EXPECT_EQ(pegsAt(incomplete, rowTop(1), 3), "251");
    EXPECT_EQ(markersAt(incomplete, rowTop(1), 3), ".bb");
    EXPECT_EQ(pegsAt(incomplete, rowTop(2), 3), "4__");
    EXPECT_EQ(markersAt(incomplete, rowTop(2), 3), "...") << "an incomplete row is not scored";
    EXPECT_EQ(rowMarkerAt(incomplete), 2);
    EXPECT_TRUE(onlyBackground(incomplete, RECT{0, SEPARATOR_Y, 240, 294})) << "no secret";

    SavedGame expected = game_;
    expected.rows = {{{0, 2, 3}, 2, 0}, {{2, 5, 1}, 0, 2}};
    EXPECT_EQ(testing_support::readFile(device_.savedGamePath()), savedGameBytes(expected))
        << "the scored rows are kept, the one being composed is not";
}

TEST_F(ResumedGame, AWinIsAnnouncedThenTheSecretShowsAndTheGameIsOver) {
    Script script;
    script.fillRow(0, {2, 5, 0}, 6).validateButton().snapshot(file("announced.png")).press("OK");
    script.snapshot(file("revealed.png"));
    script.tap(holeCentre(1, 0)).validateButton().snapshot(file("over.png"));
    ASSERT_TRUE(endedCleanly(device_.run(script)));

    const ppc::Surface announced = shot("announced.png");
    EXPECT_EQ(boxDifference(announced, {u"Vous avez gagné", u"Vornik", MB_OK}), "");
    EXPECT_EQ(markersAt(announced, rowTop(0), 3), "bbb") << "the row is scored before the box";
    EXPECT_TRUE(onlyBackground(announced, RECT{0, SEPARATOR_Y, 240, 294})) << "no secret yet";

    const ppc::Surface revealed = shot("revealed.png");
    EXPECT_TRUE(separatorShown(revealed, 3));
    EXPECT_EQ(pegsAt(revealed, SECRET_TOP, 3), "250");
    EXPECT_EQ(shot("over.png").pixels, revealed.pixels) << "taps and the check mark do nothing";

    EXPECT_FALSE(std::filesystem::exists(device_.savedGamePath())) << "a finished game is not kept";
}

TEST_F(ResumedGame, AColourThatCannotBeAddedIsTracedAndLeftOutOfThePalette) {
    const POINT tap = holeCentre(0, 0);
    Script script;
    // The second swatch is then yellow: a choice names its colour, not its place.
    script.tap(tap).snapshot(file("palette.png")).tap(swatchCentre(paletteCorner(tap, 5), 1));
    script.snapshot(file("picked.png"));
    const auto result = device_.run(script, "InsertMenuW#2=8");
    ASSERT_TRUE(endedCleanly(result));
    EXPECT_EQ(swatchesAt(shot("palette.png"), tap), (std::vector<int>{0, 2, 3, 4, 5})) << "no black";
    EXPECT_EQ(pegsAt(shot("picked.png"), rowTop(0), 3), "2__");
    const std::string trace = "L'ajout a échoué\n";
    const std::size_t first = result.errors.find(trace);
    EXPECT_NE(first, std::string::npos) << result.errors;
    EXPECT_EQ(result.errors.find(trace, first + 1), std::string::npos) << "one trace for one failure";
}

struct LastRow {
    const char* name;
    std::vector<int> guess;
    const char16_t* announcement;
    const char* markers;
};

void PrintTo(const LastRow& row, std::ostream* out) {
    *out << row.name;
}

class TenthRow : public testing::TestWithParam<LastRow> {};

TEST_P(TenthRow, EndsTheGameEitherWay) {
    Device device;
    SavedGame game;
    game.secret = {2, 5, 0};
    for (int row = 0; row < 9; ++row) game.rows.push_back({{1, 3, 4}, 0, 0});
    device.writeSavedGame(game);
    Script script;
    script.fillRow(9, GetParam().guess, 6).validateButton().snapshot(device.shotFile("box.png"));
    // The panel raised and lowered again under the box: the board beneath is painted afresh.
    script.tap(INPUT_PANEL_BUTTON).snapshot(device.shotFile("panel.png")).tap(INPUT_PANEL_BUTTON);
    script.snapshot(device.shotFile("repainted.png"));
    script.press("OK").snapshot(device.shotFile("end.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));

    const ppc::Surface box = device.shot("box.png");
    EXPECT_EQ(boxDifference(box, {GetParam().announcement, u"Vornik", MB_OK}), "");
    EXPECT_EQ(rowMarkerAt(box), GUESS_ROWS) << "the marker beside the separator";
    ASSERT_EQ(inputPanelDifference(device.shot("panel.png")), "");
    // A paint while the box is open: the row scored and the marker moved, the secret not shown yet.
    const ppc::Surface repainted = device.shot("repainted.png");
    EXPECT_EQ(boxDifference(repainted, {GetParam().announcement, u"Vornik", MB_OK}), "");
    EXPECT_EQ(markersAt(repainted, rowTop(9), 3), GetParam().markers);
    EXPECT_EQ(rowMarkerAt(repainted), GUESS_ROWS);
    EXPECT_FALSE(separatorShown(repainted, 3));
    EXPECT_TRUE(onlyBackground(repainted, RECT{4, SEPARATOR_Y, 240, 294})) << "no separator, no secret";
    const ppc::Surface end = device.shot("end.png");
    for (int row = 0; row < 9; ++row) EXPECT_EQ(markersAt(end, rowTop(row), 3), "...") << row;
    EXPECT_EQ(markersAt(end, rowTop(9), 3), GetParam().markers);
    EXPECT_TRUE(separatorShown(end, 3));
    EXPECT_EQ(pegsAt(end, SECRET_TOP, 3), "250");
    EXPECT_FALSE(std::filesystem::exists(device.savedGamePath()));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, TenthRow,
                         testing::Values(LastRow{"Won", {2, 5, 0}, u"Vous avez gagné", "bbb"},
                                         LastRow{"Lost", {0, 5, 2}, u"Vous avez perdu", "wwb"}),
                         testing_support::namedBy(&LastRow::name));

TEST(AfterTheEnd, TheNextStartIsANewGameFromTheSettings) {
    Device device;
    SavedGame game;
    game.secret = {2, 5, 0};
    device.writeSavedGame(game);
    device.writeSettings(4, 8, 0);
    Script finish;
    finish.giveUpButton().press("Oui");
    ASSERT_TRUE(endedCleanly(device.run(finish)));
    ASSERT_FALSE(std::filesystem::exists(device.savedGamePath()));

    const POINT tap = holeCentre(0, 0);
    Script next;
    next.snapshot(device.shotFile("start.png")).tap(tap).snapshot(device.shotFile("palette.png"));
    ASSERT_TRUE(endedCleanly(device.run(next)));
    EXPECT_EQ(pegsAt(device.shot("start.png"), rowTop(0), 4), "____");
    EXPECT_EQ(swatchesAt(device.shot("palette.png"), tap), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(NewGame, ErasesTheOldMarkersSeparatorAndSecret) {
    Device device;
    SavedGame game;
    game.secret = {2, 5, 0};
    game.rows = {{{1, 2, 3}, 1, 0}, {{2, 5, 3}, 0, 2}};
    device.writeSavedGame(game);
    Script script;
    script.giveUpButton().press("Oui").snapshot(device.shotFile("revealed.png"));
    script.newGameButton().snapshot(device.shotFile("new.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));

    const ppc::Surface revealed = device.shot("revealed.png");
    ASSERT_EQ(markersAt(revealed, rowTop(1), 3), ".bb");
    ASSERT_EQ(pegsAt(revealed, SECRET_TOP, 3), "250");

    const ppc::Surface fresh = device.shot("new.png");
    for (int row = 0; row < GUESS_ROWS; ++row) {
        EXPECT_EQ(pegsAt(fresh, rowTop(row), 3), "___") << row;
        EXPECT_EQ(markersAt(fresh, rowTop(row), 3), "...") << row;
    }
    EXPECT_EQ(rowMarkerAt(fresh), 0);
    EXPECT_TRUE(onlyBackground(fresh, RECT{0, SEPARATOR_Y, 240, 294}));
    EXPECT_EQ(testing_support::readFile(device.savedGamePath()).size(), 24u) << "the new game is kept at the close";
}

}  // namespace
}  // namespace app_test
