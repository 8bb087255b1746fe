// The questions before a new game or a give-up: when they come, and what each answer does.
#include <gtest/gtest.h>

#include "board_on_screen.h"
#include "program_run.h"
#include "reference_screens.h"

namespace app_test {
namespace {

const BoxLook NEW_GAME_QUESTION{u"Abandonner la partie en cours ?", u"Vornik", MB_ICONQUESTION | MB_YESNO};
const BoxLook GIVE_UP_QUESTION{u"Abandonner ?", u"Vornik", MB_ICONQUESTION | MB_YESNO};

TEST(NewGameQuestion, NoKeepsTheBoardAsItWas) {
    Device device;
    device.writeSavedGame(oneScoredRow());
    Script script;
    script.placePeg(1, 2, 4, 6).snapshot(device.shotFile("before.png"));
    script.newGameButton().snapshot(device.shotFile("question.png")).press("Non");
    script.snapshot(device.shotFile("after.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));

    EXPECT_EQ(boxDifference(device.shot("question.png"), NEW_GAME_QUESTION), "");
    const ppc::Surface after = device.shot("after.png");
    EXPECT_EQ(after.pixels, device.shot("before.png").pixels);
    EXPECT_EQ(pegsAt(after, rowTop(1), 3), "__4") << "the peg being placed stays";
    EXPECT_EQ(testing_support::readFile(device.savedGamePath()), savedGameBytes(oneScoredRow()));
}

TEST(NewGameQuestion, YesStartsAFreshGameWhichTheCloseKeeps) {
    Device device;
    device.writeSavedGame(oneScoredRow());
    Script script;
    script.newGameButton().press("Oui").snapshot(device.shotFile("new.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));
    const ppc::Surface fresh = device.shot("new.png");
    EXPECT_EQ(pegsAt(fresh, rowTop(0), 3), "___");
    EXPECT_EQ(markersAt(fresh, rowTop(0), 3), "...");
    EXPECT_EQ(rowMarkerAt(fresh), 0);
    const std::string saved = testing_support::readFile(device.savedGamePath());
    ASSERT_EQ(saved.size(), 24u);
    EXPECT_EQ(saved[10], 0) << "no row validated";
}

TEST(NewGameQuestion, IsNotAskedBeforeTheFirstScore) {
    Device device;
    SavedGame game;
    game.secret = {2, 5, 0};
    device.writeSavedGame(game);
    Script script;
    script.fillRow(0, {1, 1, 1}, 6).newGameButton().snapshot(device.shotFile("button.png"));
    script.placePeg(0, 0, 3, 6).menuCommand("Nouvelle partie").snapshot(device.shotFile("menu.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));
    for (const char* name : {"button.png", "menu.png"}) {
        const ppc::Surface shot = device.shot(name);
        EXPECT_EQ(pegsAt(shot, rowTop(0), 3), "___") << name << ": the pegs are dropped";
        EXPECT_EQ(navigationBarDifference(shot, u"Vornik", false), "") << name << ": no box";
    }
}

// Tab moves the focus to "Non" and the default's thick frame with it: the box then looks exactly
// as one whose default is "Non", and Enter answers "Non".
TEST(GiveUpQuestion, TabMovesTheDefaultToNonWhichEnterAnswers) {
    Device device;
    device.writeSavedGame(oneScoredRow());
    Script script;
    script.giveUpButton().key("Tab").snapshot(device.shotFile("tabbed.png")).key("Enter");
    script.snapshot(device.shotFile("answered.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));

    const BoxLook defaultOnNon{GIVE_UP_QUESTION.text, GIVE_UP_QUESTION.caption,
                               static_cast<UINT>(GIVE_UP_QUESTION.type | MB_DEFBUTTON2)};
    EXPECT_EQ(boxDifference(device.shot("tabbed.png"), defaultOnNon), "");
    const ppc::Surface answered = device.shot("answered.png");
    EXPECT_TRUE(onlyBackground(answered, RECT{0, SEPARATOR_Y, 240, 294})) << "not given up";
    EXPECT_EQ(rowMarkerAt(answered), 1);
}

TEST(GiveUpQuestion, NoChangesNothingYesRevealsAndThenNothingIsAsked) {
    Device device;
    device.writeSavedGame(oneScoredRow());
    Script script;
    script.giveUpButton().snapshot(device.shotFile("question.png")).press("Non");
    script.snapshot(device.shotFile("refused.png"));
    script.giveUpButton().press("Oui").snapshot(device.shotFile("revealed.png"));
    script.giveUpButton().snapshot(device.shotFile("again.png"));
    script.newGameButton().snapshot(device.shotFile("new.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));

    EXPECT_EQ(boxDifference(device.shot("question.png"), GIVE_UP_QUESTION), "");
    const ppc::Surface refused = device.shot("refused.png");
    EXPECT_TRUE(onlyBackground(refused, RECT{0, SEPARATOR_Y, 240, 294}));
    EXPECT_EQ(rowMarkerAt(refused), 1);

    const ppc::Surface revealed = device.shot("revealed.png");
    EXPECT_TRUE(separatorShown(revealed, 3));
    EXPECT_EQ(pegsAt(revealed, SECRET_TOP, 3), "250");
    EXPECT_EQ(device.shot("again.png").pixels, revealed.pixels)
        << "once over, giving up asks nothing and draws the secret again";

    const ppc::Surface fresh = device.shot("new.png");
    EXPECT_EQ(navigationBarDifference(fresh, u"Vornik", false), "") << "no question once over";
    EXPECT_EQ(markersAt(fresh, rowTop(0), 3), "...");
    EXPECT_TRUE(onlyBackground(fresh, RECT{0, SEPARATOR_Y, 240, 294}));
}

TEST(Questions, TheButtonsBehindABoxDoNothing) {
    Device device;
    device.writeSavedGame(oneScoredRow());
    Script script;
    script.fillRow(1, {2, 5, 1}, 6).giveUpButton();
    script.validateButton().newGameButton().press("Non");
    script.snapshot(device.shotFile("after.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));
    const ppc::Surface after = device.shot("after.png");
    EXPECT_EQ(markersAt(after, rowTop(1), 3), "...") << "the row was not scored";
    EXPECT_EQ(rowMarkerAt(after), 1);
    EXPECT_EQ(navigationBarDifference(after, u"Vornik", false), "") << "no second box";
}

}  // namespace
}  // namespace app_test
