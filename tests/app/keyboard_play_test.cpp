// Playing from the keyboard as from the device's navigation pad: the cursor, the colours, Enter, the
// shortcuts, and the boxes and dialogs that keep their own keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board_on_screen.h"
#include "program_run.h"
#include "reference_screens.h"

namespace app_test {
namespace {

const BoxLook NEW_GAME_QUESTION{u"Abandonner la partie en cours ?", u"Vornik", MB_ICONQUESTION | MB_YESNO};
const BoxLook WON{u"Vous avez gagné", u"Vornik", MB_OK};

// A resumed game of 6 colours and 3 holes, secret yellow, blue, white (digits 3, 6, 1).
class KeyedGame : public testing::Test {
protected:
    // Nothing is written to the device yet, so a test can still change the game before it calls
    // start(). Pegs are stored one below their digit key: key 3 gives peg 2.
    void SetUp() override {
        game_.colorCount = 6;
        game_.holeCount = 3;
        game_.secret = {2, 5, 0};
    }
    // Writes the saved game but runs nothing. It must come after the changes to game_ and before
    // the device's run, or the program would start from something else.
    void start() { device_.writeSavedGame(game_); }
    ppc::Surface shot(const std::string& name) const { return device_.shot(name); }
    std::filesystem::path file(const std::string& name) const { return device_.shotFile(name); }

    Device device_;
    SavedGame game_;
};

TEST_F(KeyedGame, RowsComposedAndScoredFromTheKeysAloneUntilTheWin) {
    start();
    Script script;
    script.snapshot(file("start.png"));
    // White, yellow, red: two misplaced.
    script.key("1").key("3").key("4").snapshot(file("keyed.png")).key("Enter").snapshot(file("scored.png"));
    // Keys 3, 6, 1 give pegs 2, 5, 0, the secret itself. The first Enter validates the row; the
    // second, after the picture, goes to the box announcing the win.
    script.key("3").key("6").key("1").key("Enter").snapshot(file("won.png")).key("Enter");
    script.snapshot(file("over.png")).key("Up").key("2").key("Enter").snapshot(file("after.png"));
    ASSERT_TRUE(endedCleanly(device_.run(script)));

    EXPECT_EQ(keyCursorAt(shot("start.png"), 3), "none") << "no frame before a key";
    const ppc::Surface keyed = shot("keyed.png");
    EXPECT_EQ(pegsAt(keyed, rowTop(0), 3), "023");
    EXPECT_EQ(keyCursorAt(keyed, 3), "row 0 hole 2") << "each digit moves on, and the last hole keeps it";
    const ppc::Surface scored = shot("scored.png");
    // Against the secret 2, 5, 0 the guess 0, 2, 3 has 0 and 2 in other holes and 3 nowhere, hence
    // two white markers and one left empty.
    EXPECT_EQ(markersAt(scored, rowTop(0), 3), ".ww");
    EXPECT_EQ(rowMarkerAt(scored), 1);
    EXPECT_EQ(keyCursorAt(scored, 3), "row 1 hole 0") << "a new row starts on its first hole";

    const ppc::Surface won = shot("won.png");
    EXPECT_EQ(boxDifference(won, WON), "");
    EXPECT_EQ(markersAt(won, rowTop(1), 3), "bbb");
    EXPECT_EQ(keyCursorAt(won, 3, 3), "none") << "no frame once the row is won (above the box)";
    const ppc::Surface over = shot("over.png");
    // The secret's place shows its pegs now that the game is over.
    EXPECT_EQ(pegsAt(over, SECRET_TOP, 3), "250") << "Enter answered the box";
    EXPECT_EQ(keyCursorAt(over, 3), "none");
    EXPECT_EQ(shot("after.png").pixels, over.pixels) << "the keys do nothing on a finished game";
    // start() had put a saved game there, so the win must have removed it; otherwise the next
    // start would resume a finished game.
    EXPECT_FALSE(std::filesystem::exists(device_.savedGamePath()));
}

TEST_F(KeyedGame, TheFrameComesWithAKeyGoesWithATapAndIsRedrawnFromItsPlace) {
    // Five scored rows put the play on row 5, so the frame has to follow the current row and not
    // just the top one. Pegs 1, 3, 4 share no colour with the secret, which agrees with their
    // score of 0 and 0.
    for (int row = 0; row < 5; ++row) game_.rows.push_back({{1, 3, 4}, 0, 0});
    start();
    Script script;
    script.snapshot(file("stylus.png")).key("Right").snapshot(file("right.png"));
    script.key("End").snapshot(file("end.png")).key("Right").snapshot(file("still.png"));
    // Home goes to hole 0 and Left stays there; the last Right moves to hole 1 before the tap.
    script.key("Home").key("Left").snapshot(file("home.png")).key("Right");
    // At x = 200 the tap falls right of the holes and markers, which end at 140 for 3 holes, so it
    // changes no peg and the picture can be compared whole with the first one.
    script.tap(200, 200).snapshot(file("tapped.png")).key("Left").snapshot(file("back.png"));
    // The new-game question covers the frame; refused from the keyboard, the board is painted again.
    script.key("Right").snapshot(file("before.png")).key("Ctrl+N").snapshot(file("question.png"));
    // In the box, Right moves from Yes to No and Enter chooses it. The Left that follows is for
    // the board again.
    script.key("Right").key("Enter").snapshot(file("repainted.png")).key("Left").snapshot(file("again.png"));
    ASSERT_TRUE(endedCleanly(device_.run(script)));

    const ppc::Surface stylus = shot("stylus.png");
    EXPECT_EQ(keyCursorAt(stylus, 3), "none");
    EXPECT_EQ(keyCursorAt(shot("right.png"), 3), "row 5 hole 1") << "the first key moves and shows";
    EXPECT_EQ(keyCursorAt(shot("end.png"), 3), "row 5 hole 2");
    EXPECT_EQ(keyCursorAt(shot("still.png"), 3), "row 5 hole 2") << "Right stops at the last hole";
    EXPECT_EQ(keyCursorAt(shot("home.png"), 3), "row 5 hole 0") << "Left stops at the first";
    EXPECT_EQ(rowMarkerAt(shot("home.png")), 5) << "the frame leaves the row marker whole";
    EXPECT_EQ(shot("tapped.png").pixels, stylus.pixels) << "a tap takes the frame away without a trace";
    EXPECT_EQ(keyCursorAt(shot("back.png"), 3), "row 5 hole 0") << "the cursor kept its place";

    EXPECT_EQ(boxDifference(shot("question.png"), NEW_GAME_QUESTION), "");
    const ppc::Surface repainted = shot("repainted.png");
    EXPECT_EQ(navigationBarDifference(repainted, u"Vornik", false), "") << "Right and Enter answered the box: No";
    EXPECT_EQ(repainted.pixels, shot("before.png").pixels) << "the keys went to the box, none to the board";
    // Right before the question had brought the cursor to hole 1. Had the box's Right reached the
    // board as well, it would stand on hole 2.
    EXPECT_EQ(keyCursorAt(repainted, 3), "row 5 hole 1");
    EXPECT_EQ(keyCursorAt(shot("again.png"), 3), "row 5 hole 0") << "the keys are the board's again";
}

// A resumed game of 8 colours while the settings say 6: the keys offer the game's colours.
TEST_F(KeyedGame, UpAndDownStepThroughTheGamesColoursAndWrap) {
    // The secret uses pegs 7 and 6, which exist only with 8 colours. Were the settings' 6 colours
    // used instead, Down on an empty hole would give 5 and not 7.
    game_.colorCount = 8;
    game_.secret = {7, 6, 5};
    start();
    device_.writeSettings(3, 6, 1);
    Script script;
    script.key("Down").snapshot(file("down.png")).key("Up").snapshot(file("wrapped.png"));
    // Up and Down change the peg but leave the cursor where it is, so Right is needed between
    // holes. Hole 0 goes from 0 to 1; hole 1 goes from empty to 0, then back round to 7.
    script.key("Up").key("Right").key("Up").snapshot(file("up.png")).key("Down").snapshot(file("back.png"));
    // Digit 8 is the highest valid key here and gives peg 7. The cursor is already on the last
    // hole, so a 9 or 0 that was accepted would overwrite that peg and show in the comparison.
    script.key("Right").key("8").snapshot(file("eight.png")).key("9").key("0").snapshot(file("beyond.png"));
    ASSERT_TRUE(endedCleanly(device_.run(script)));

    EXPECT_EQ(pegsAt(shot("down.png"), rowTop(0), 3), "7__") << "an empty hole takes the last on Down";
    EXPECT_EQ(pegsAt(shot("wrapped.png"), rowTop(0), 3), "0__") << "after the last, the first";
    EXPECT_EQ(pegsAt(shot("up.png"), rowTop(0), 3), "10_") << "an empty hole takes the first on Up";
    EXPECT_EQ(pegsAt(shot("back.png"), rowTop(0), 3), "17_") << "before the first, the last";
    const ppc::Surface eight = shot("eight.png");
    EXPECT_EQ(pegsAt(eight, rowTop(0), 3), "177");
    EXPECT_EQ(keyCursorAt(eight, 3), "row 0 hole 2");
    EXPECT_EQ(shot("beyond.png").pixels, eight.pixels) << "9 and 0 are beyond the 8 colours: nothing";
}

TEST_F(KeyedGame, EnterOnAnIncompleteRowDoesNothing) {
    start();
    Script script;
    // The 2 fills hole 0 and moves on to hole 1, Right skips that one, and the 5 fills hole 2:
    // pegs 1, none, 4.
    script.key("2").key("Right").key("5").snapshot(file("incomplete.png")).key("Enter");
    script.snapshot(file("entered.png"));
    ASSERT_TRUE(endedCleanly(device_.run(script)));
    const ppc::Surface incomplete = shot("incomplete.png");
    EXPECT_EQ(pegsAt(incomplete, rowTop(0), 3), "1_4");
    EXPECT_EQ(shot("entered.png").pixels, incomplete.pixels) << "no score, no box, the marker in place";
}

TEST_F(KeyedGame, CtrlNAsksAfterAScoredRowAndStartsAFreshGame) {
    // The scored row makes the game one in progress, so the question is asked. It also leaves two
    // markers on row 0, whose absence afterwards shows that the board is new.
    game_.rows = {{{0, 2, 3}, 2, 0}};
    start();
    Script script;
    // The 1 is pressed while the question is open; on the board it would have put peg 0 in the
    // first hole.
    script.key("Ctrl+N").snapshot(file("question.png")).key("1").key("Enter").snapshot(file("new.png"));
    ASSERT_TRUE(endedCleanly(device_.run(script)));
    const ppc::Surface question = shot("question.png");
    EXPECT_EQ(boxDifference(question, NEW_GAME_QUESTION), "");
    const ppc::Surface fresh = shot("new.png");
    EXPECT_EQ(navigationBarDifference(fresh, u"Vornik", false), "") << "Enter answered Oui";
    EXPECT_EQ(markersAt(fresh, rowTop(0), 3), "...");
    EXPECT_EQ(pegsAt(fresh, rowTop(0), 3), "___") << "the 1 went to the box";
    EXPECT_EQ(keyCursorAt(fresh, 3), "none") << "a shortcut shows no frame";
}

TEST_F(KeyedGame, CtrlQQuitsAndKeepsTheGameKeyedIn) {
    start();
    Script script;
    // The row is validated before the shortcut, so the file must hold its score as well as its
    // pegs. No question is answered on the way out.
    script.key("1").key("3").key("4").key("Enter").key("Ctrl+Q").snapshot(file("never.png"));
    const auto result = device_.run(script);
    ASSERT_TRUE(endedCleanly(result));
    EXPECT_FALSE(std::filesystem::exists(file("never.png"))) << "the program had ended";
    // The copy keeps the secret and counts the game started with and adds the one row played, so
    // the comparison also shows that quitting alters nothing else.
    SavedGame expected = game_;
    expected.rows = {{{0, 2, 3}, 2, 0}};
    EXPECT_EQ(testing_support::readFile(device_.savedGamePath()), savedGameBytes(expected));
}

TEST(KeyedOptions, ADigitKeyTypesOneCharacterInTheFieldAndTheBoardHasTheKeysAfter) {
    Device device;
    device.writeSettings(3, 6, 0);
    Script script;
    // The colours' field has the keys when the dialog opens, and the 9 replaces its 6; Tab then
    // leads to the holes.
    script.menuCommand("Options").key("9").key("Tab").key("4").press("ok");
    script.key("2").snapshot(device.shotFile("board.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));
    EXPECT_EQ(device.setting("NBCouleurs"), 9u) << "\"9\", not \"99\", which would be refused";
    EXPECT_EQ(device.setting("NBTrous"), 4u);
    // The game on the board still has 3 holes although the setting is now 4: the new settings do
    // not touch a game already begun.
    EXPECT_EQ(pegsAt(device.shot("board.png"), rowTop(0), 3), "1__") << "the game in progress, keyed";
}

}  // namespace
}  // namespace app_test
