// The player's vornik played in its window, by mouse or keys: won and quit, or closed from the desktop.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>

#include "app/board_on_screen.h"
#include "app/menu_bar_buttons.h"
#include "app/program_run.h"
#include "desktop_window.h"
#include "screen_checks.h"

namespace e2e {
namespace {

using app_test::SavedGame;

constexpr int COLOURS = 6;
// One misplaced and one well placed, as the board draws them.
constexpr const char* SECOND_ROW_MARKERS = ".wb";

// 6 colours, 3 holes, the secret yellow, blue, white; resumed with one row scored (white, yellow,
// red: two misplaced), so the next guess goes in row 1.
SavedGame resumedGame() {
    SavedGame game;
    game.colorCount = COLOURS;
    game.holeCount = 3;
    game.secret = {2, 5, 0};
    game.rows = {{{0, 2, 3}, 2, 0}};
    return game;
}

class PlayedInItsWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(playerExecutableIsThere());
        device_.writeSavedGame(resumedGame());
    }

    // Starts the program and waits for the resumed board: by default the saved game's one row.
    void start(const ScreenCheck& resumed = rowShows(0, "023", ".ww", 1)) {
        window_ = std::make_unique<DesktopWindow>(device_.root());
        ASSERT_TRUE(window_->open());
        ASSERT_TRUE(window_->waitUntil(resumed, "the resumed game"));
    }

    // Clicks a hole of `row`, waits for the palette, picks `colour`, waits for the row to show `pegs`.
    void placePeg(int row, int hole, int colour, const std::string& pegs) {
        const POINT tap = app_test::holeCentre(row, hole);
        ASSERT_TRUE(window_->click(tap));
        ASSERT_TRUE(window_->waitUntil(paletteShows(tap, COLOURS), "the palette at the hole"));
        ASSERT_TRUE(window_->click(app_test::swatchCentre(app_test::paletteCorner(tap, COLOURS), colour)));
        ASSERT_TRUE(window_->waitUntil(rowShows(row, pegs, "...", row), "the peg picked"));
    }

    // Row 1 guessed black, blue, yellow and scored: blue well placed, yellow misplaced.
    void scoreSecondRow() {
        placePeg(1, 0, 1, "1__");
        placePeg(1, 1, 5, "15_");
        placePeg(1, 2, 2, "152");
        ASSERT_TRUE(window_->click(app_test::VALIDATE_BUTTON));
        ASSERT_TRUE(window_->waitUntil(rowShows(1, "152", SECOND_ROW_MARKERS, 2), "the row scored"));
    }

    SavedGame withSecondRow() const {
        SavedGame game = resumedGame();
        game.rows.push_back({{1, 5, 2}, 1, 1});
        return game;
    }

    testing::AssertionResult endedByItself(int code) {
        const testing_support::ChildResult end = window_->waitForExit();
        if (end.timedOut) return testing::AssertionFailure() << "the program did not end";
        if (end.exitCode != code) {
            return testing::AssertionFailure() << "exit code " << end.exitCode << " (signal " << end.signal
                                               << "), not " << code << "; standard error:\n"
                                               << end.errors;
        }
        return testing::AssertionSuccess();
    }

    app_test::Device device_;
    std::unique_ptr<DesktopWindow> window_;
};

TEST_F(PlayedInItsWindow, AKnownSecretIsFoundTheBoxDismissedAndQuitterEndsTheRun) {
    ASSERT_NO_FATAL_FAILURE(start());
    placePeg(1, 0, 2, "2__");
    placePeg(1, 1, 5, "25_");
    placePeg(1, 2, 0, "250");
    ASSERT_TRUE(window_->click(app_test::VALIDATE_BUTTON));
    ASSERT_TRUE(window_->waitUntil(boxShows({u"Vous avez gagné", u"Vornik", MB_OK}), "the win announced"));
    EXPECT_EQ(app_test::markersAt(window_->screen(), app_test::rowTop(1), 3), "bbb")
        << "the row is scored before the box";

    ASSERT_TRUE(window_->click(BOX_OK_BUTTON));
    ASSERT_TRUE(window_->waitUntil(secretShows("250"), "the secret revealed"));
    ASSERT_TRUE(window_->click(MENU_BUTTON));
    ASSERT_TRUE(window_->waitUntil(menuPopupShows(), "the Menu popup"));
    ASSERT_TRUE(window_->click(QUITTER_ITEM));
    ASSERT_TRUE(endedByItself(0));

    EXPECT_FALSE(std::filesystem::exists(device_.savedGamePath())) << "a won game is not kept";
    EXPECT_EQ(device_.setting("NBTrous"), 3u);
    EXPECT_EQ(device_.setting("NBCouleurs"), 6u);
    EXPECT_EQ(device_.setting("SansDoublons"), 1u);
}

TEST_F(PlayedInItsWindow, TheKeysAloneComposeTheCodeAndAnswerTheBox) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Yellow is the third colour up from an empty hole, blue the first down, white the first up.
    const struct {
        const char* key;
        const char* pegs;
        const char* frame;
    } steps[] = {
        {"Up", "0__", "row 1 hole 0"},   {"Up", "1__", "row 1 hole 0"},   {"Up", "2__", "row 1 hole 0"},
        {"Right", "2__", "row 1 hole 1"}, {"Down", "25_", "row 1 hole 1"}, {"Right", "25_", "row 1 hole 2"},
        {"Up", "250", "row 1 hole 2"},   {"Left", "250", "row 1 hole 1"}, {"Right", "250", "row 1 hole 2"},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(window_->pressKey(step.key));
        ASSERT_TRUE(window_->waitUntil(keyedRowShows(1, step.pegs, step.frame), std::string("after ") + step.key));
    }
    ASSERT_TRUE(window_->pressKey("Return"));
    ASSERT_TRUE(window_->waitUntil(boxShows({u"Vous avez gagné", u"Vornik", MB_OK}), "the win announced"));
    ASSERT_TRUE(window_->pressKey("Return"));
    ASSERT_TRUE(window_->waitUntil(secretShows("250"), "the secret revealed"));
    EXPECT_EQ(app_test::keyCursorAt(window_->screen(), 3), "none") << "no frame on a finished game";
    ASSERT_TRUE(window_->pressCloseButton());
    ASSERT_TRUE(endedByItself(0));
    EXPECT_FALSE(std::filesystem::exists(device_.savedGamePath())) << "a won game is not kept";
}

TEST_F(PlayedInItsWindow, TheCloseButtonKeepsTheUnfinishedGameAndTheNextStartResumesIt) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(scoreSecondRow());
    // A peg in the row being composed is not part of the saved game.
    placePeg(2, 0, 4, "4__");
    ASSERT_TRUE(window_->pressCloseButton());
    ASSERT_TRUE(endedByItself(0));
    const std::string saved = testing_support::readFile(device_.savedGamePath());
    EXPECT_EQ(saved, app_test::savedGameBytes(withSecondRow()));

    ASSERT_NO_FATAL_FAILURE(start(rowShows(1, "152", SECOND_ROW_MARKERS, 2)));
    EXPECT_EQ(app_test::pegsAt(window_->screen(), app_test::rowTop(0), 3), "023");
    EXPECT_EQ(app_test::pegsAt(window_->screen(), app_test::rowTop(2), 3), "___");
    ASSERT_TRUE(window_->pressCloseButton());
    ASSERT_TRUE(endedByItself(0));
    EXPECT_EQ(testing_support::readFile(device_.savedGamePath()), saved) << "resuming changes nothing";
}

TEST_F(PlayedInItsWindow, SigtermKeepsTheUnfinishedGameAndTheSettingsAsTheyWereSet) {
    device_.writeSettings(4, 8, 0);
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(scoreSecondRow());
    window_->sendSignal(SIGTERM);
    ASSERT_TRUE(endedByItself(0));
    EXPECT_EQ(testing_support::readFile(device_.savedGamePath()), app_test::savedGameBytes(withSecondRow()));
    EXPECT_EQ(device_.setting("NBTrous"), 4u);
    EXPECT_EQ(device_.setting("NBCouleurs"), 8u);
    EXPECT_EQ(device_.setting("SansDoublons"), 0u);
}

TEST_F(PlayedInItsWindow, LosingTheDisplayEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(start());
    window_->loseDisplay();
    const testing_support::ChildResult end = window_->waitForExit();
    EXPECT_FALSE(end.timedOut) << "the program outlived its X server";
    EXPECT_NE(end.exitCode, 0) << "nothing could be saved: " << end.errors;
}

}  // namespace
}  // namespace e2e
