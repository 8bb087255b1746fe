// The player's vornik played in its window, by mouse or keys: won and quit, resized, full screen,
// closed from the desktop, in its locale's language.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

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

// A key pressed in the window, and what row 1 then shows: its pegs and where the key frame is.
struct KeyStep {
    const char* key;
    const char* pegs;
    const char* frame;
};

class PlayedInItsWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(playerExecutableIsThere());
        device_.writeSavedGame(resumedGame());
    }

    // Starts the program and waits for the resumed board: by default the saved game's one row.
    void start(const ScreenCheck& resumed = rowShows(0, "023", ".ww", 1),
               const std::map<std::string, std::string>& locale = {}, const std::string& backend = "window") {
        window_ = std::make_unique<DesktopWindow>(device_.root(), locale, backend);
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

    // Presses each step's key and waits for row 1 to show what the step says.
    void pressKeys(std::initializer_list<KeyStep> steps) {
        for (const KeyStep& step : steps) {
            ASSERT_TRUE(window_->pressKey(step.key));
            ASSERT_TRUE(window_->waitUntil(keyedRowShows(1, step.pegs, step.frame), std::string("after ") + step.key));
        }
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
            return testing::AssertionFailure() << "exit code " << end.exitCode << " (signal " << end.signal << "), not "
                                               << code << "; standard error:\n"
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
    ASSERT_NO_FATAL_FAILURE(pressKeys({
        {"Up", "0__", "row 1 hole 0"},
        {"Up", "1__", "row 1 hole 0"},
        {"Up", "2__", "row 1 hole 0"},
        {"Right", "2__", "row 1 hole 1"},
        {"Down", "25_", "row 1 hole 1"},
        {"Right", "25_", "row 1 hole 2"},
        {"Up", "250", "row 1 hole 2"},
        {"Left", "250", "row 1 hole 1"},
        {"Right", "250", "row 1 hole 2"},
    }));
    ASSERT_TRUE(window_->pressKey("Return"));
    ASSERT_TRUE(window_->waitUntil(boxShows({u"Vous avez gagné", u"Vornik", MB_OK}), "the win announced"));
    ASSERT_TRUE(window_->pressKey("Return"));
    ASSERT_TRUE(window_->waitUntil(secretShows("250"), "the secret revealed"));
    EXPECT_EQ(app_test::keyCursorAt(window_->screen(), 3), "none") << "no frame on a finished game";
    ASSERT_TRUE(window_->pressCloseButton());
    ASSERT_TRUE(endedByItself(0));
    EXPECT_FALSE(std::filesystem::exists(device_.savedGamePath())) << "a won game is not kept";
}

// The digits of the main keyboard and of the keypad, Home and End; then Ctrl+N asks (a row has
// been scored) and Enter answers Oui, and Ctrl+Q quits with the fresh game kept.
TEST_F(PlayedInItsWindow, TheDigitsAndTheCtrlShortcutsPlayInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(pressKeys({
        {"End", "___", "row 1 hole 2"},
        {"1", "__0", "row 1 hole 2"},
        {"Home", "__0", "row 1 hole 0"},
        {"KP_3", "2_0", "row 1 hole 1"},
        {"7", "2_0", "row 1 hole 1"},
        {"6", "250", "row 1 hole 2"},
    }));
    ASSERT_TRUE(window_->pressKey("ctrl+n"));
    ASSERT_TRUE(window_->waitUntil(
        boxShows({u"Abandonner la partie en cours ?", u"Vornik", MB_ICONQUESTION | MB_YESNO}), "the question"));
    ASSERT_TRUE(window_->pressKey("Return"));
    ASSERT_TRUE(window_->waitUntil(rowShows(0, "___", "...", 0), "a fresh game"));
    ASSERT_TRUE(window_->pressKey("ctrl+q"));
    ASSERT_TRUE(endedByItself(0));
    const std::string kept = testing_support::readFile(device_.savedGamePath());
    ASSERT_EQ(kept.size(), 12u + 6 + 2 * 3) << "the fresh game: its header and its secret, no row";
    EXPECT_EQ(kept.substr(10, 2), std::string("\0\0", 2)) << "no row scored";
}

// H, with Shift or without, fills the row with the hint: black, white, yellow after the resumed
// row. Ctrl+H, between them, does nothing.
TEST_F(PlayedInItsWindow, TheHintKeyFillsTheRowInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(pressKeys({
        {"shift+h", "102", "none"},
        {"Up", "202", "row 1 hole 0"},
        {"ctrl+h", "202", "row 1 hole 0"},
        {"h", "102", "row 1 hole 0"},
    }));
    ASSERT_TRUE(window_->pressKey("Return"));
    ASSERT_TRUE(window_->waitUntil(rowShows(1, "102", ".ww", 2), "the hinted row scored"));
    ASSERT_TRUE(window_->pressCloseButton());
    ASSERT_TRUE(endedByItself(0));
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

// The last item, "Quitter" or "Quit", is where the French one is.
TEST_F(PlayedInItsWindow, TheMenuSpeaksTheLocalesLanguage) {
    const struct {
        const char* locale;
        std::vector<std::u16string> items;
    } locales[] = {
        {"en_US.UTF-8", {u"New game", u"Options", u"About Vornik", u"", u"Quit"}},
        {"fr_FR.UTF-8", {u"Nouvelle partie", u"Options", u"A propos de Vornik", u"", u"Quitter"}},
    };
    for (const auto& locale : locales) {
        SCOPED_TRACE(locale.locale);
        ASSERT_NO_FATAL_FAILURE(start(rowShows(0, "023", ".ww", 1), {{"LANG", locale.locale}}));
        ASSERT_TRUE(window_->click(MENU_BUTTON));
        ASSERT_TRUE(window_->waitUntil(menuShows(locale.items), "the Menu popup in its language"));
        ASSERT_TRUE(window_->click(QUITTER_ITEM));
        ASSERT_TRUE(endedByItself(0));
        EXPECT_EQ(testing_support::readFile(device_.savedGamePath()), app_test::savedGameBytes(resumedGame()));
    }
}

// The X server's end is a close request in either window, whether or not anybody still reads the
// program's standard error (a log reader gone): the game is kept as by the close button.
TEST_F(PlayedInItsWindow, LosingTheDisplayClosesTheProgramAndKeepsTheGame) {
    for (const std::string backend : {"window", "sdl"}) {
        for (const bool errorsRead : {true, false}) {
            SCOPED_TRACE(backend + (errorsRead ? "" : ", standard error read by nobody"));
            device_.writeSavedGame(resumedGame());
            ASSERT_NO_FATAL_FAILURE(start(rowShows(0, "023", ".ww", 1), {}, backend));
            ASSERT_NO_FATAL_FAILURE(scoreSecondRow());
            if (!errorsRead) window_->stopReadingErrors();
            window_->loseDisplay();
            const testing_support::ChildResult end = window_->waitForExit();
            EXPECT_FALSE(end.timedOut) << "the program outlived its X server";
            EXPECT_EQ(end.signal, 0) << "ended by a signal";
            EXPECT_EQ(end.exitCode, 0) << end.errors;
            if (errorsRead) {
                EXPECT_EQ(std::count(end.errors.begin(), end.errors.end(), '\n'), 1) << end.errors;
                EXPECT_NE(end.errors.find("was lost; the game closes"), std::string::npos) << end.errors;
            }
            EXPECT_EQ(testing_support::readFile(device_.savedGamePath()), app_test::savedGameBytes(withSecondRow()));
        }
    }
}

// An X server that stops answering (stopped, or cut off by a network) holds nothing up: a second
// start gives up bringing the window to the front, and a close request ends the run, the game kept.
TEST_F(PlayedInItsWindow, AStoppedDisplayHoldsUpNeitherASecondStartNorTheClose) {
    for (const std::string backend : {"window", "sdl"}) {
        SCOPED_TRACE(backend);
        device_.writeSavedGame(resumedGame());
        ASSERT_NO_FATAL_FAILURE(start(rowShows(0, "023", ".ww", 1), {}, backend));
        ASSERT_NO_FATAL_FAILURE(scoreSecondRow());
        window_->stopDisplay();
        const testing_support::ChildResult second = window_->startAgain();
        EXPECT_FALSE(second.timedOut) << "the second start waited on the stopped server";
        EXPECT_EQ(second.exitCode, 0) << second.errors;
        EXPECT_NE(second.errors.find("this start does nothing"), std::string::npos) << second.errors;
        window_->sendSignal(SIGTERM);
        const testing_support::ChildResult end = window_->waitForExit();
        window_->resumeDisplay();
        EXPECT_FALSE(end.timedOut) << "the close waited on the stopped server";
        EXPECT_EQ(end.exitCode, 0) << end.errors;
        EXPECT_EQ(testing_support::readFile(device_.savedGamePath()), app_test::savedGameBytes(withSecondRow()));
    }
}

// Made smaller than twice the screen, the window shows it at 1, centred in the margin's grey.
TEST_F(PlayedInItsWindow, AResizedWindowIsPlayedAtItsNewScale) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(window_->resize(500, 400));
    ASSERT_TRUE(window_->waitUntil(rowShows(0, "023", ".ww", 1), "the board at scale 1"));
    for (const POINT margin : {POINT{0, 0}, POINT{129, 200}, POINT{370, 399}}) {
        EXPECT_EQ(window_->window().at(margin.x, margin.y), kMarginColour) << margin.x << ", " << margin.y;
    }
    ASSERT_NO_FATAL_FAILURE(scoreSecondRow());
    ASSERT_TRUE(window_->pressCloseButton());
    ASSERT_TRUE(endedByItself(0));
    EXPECT_EQ(testing_support::readFile(device_.savedGamePath()), app_test::savedGameBytes(withSecondRow()));
}

// With no window manager (Xvfb), F11 gives the window the whole 800 x 700 monitor: the screen at 2,
// centred; F11 again, and it is back at its size.
TEST_F(PlayedInItsWindow, F11PlaysFullScreenAndBack) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(window_->pressKey("F11"));
    window_->expectSize(800, 700);
    ASSERT_TRUE(window_->waitUntil(rowShows(0, "023", ".ww", 1), "the board full screen"));
    EXPECT_EQ(window_->window().at(159, 30), kMarginColour);
    ASSERT_NO_FATAL_FAILURE(placePeg(1, 0, 2, "2__"));
    ASSERT_TRUE(window_->pressKey("F11"));
    window_->expectSize(240 * kScale, 320 * kScale);
    ASSERT_TRUE(window_->waitUntil(rowShows(1, "2__", "...", 1), "the board back at its size"));
    ASSERT_TRUE(window_->pressCloseButton());
    ASSERT_TRUE(endedByItself(0));
}

TEST_F(PlayedInItsWindow, TheWindowCarriesTheProgramsIconAndClass) {
    ASSERT_NO_FATAL_FAILURE(start());
    const std::string described = window_->properties();
    EXPECT_NE(described.find("class vornik Vornik\n"), std::string::npos) << described;
    EXPECT_NE(described.find("\nname Vornik\n"), std::string::npos) << described;
    // The icon's two images, each with clear corners (alpha 0) around an opaque picture.
    for (const char* size : {"\nicon 16x16 00", "\nicon 32x32 00"}) {
        EXPECT_NE(described.find(size), std::string::npos) << size << " in\n" << described;
    }
    EXPECT_NE(described.find(" FF"), std::string::npos) << described;
}

// A second start on the same device folder brings the running one's window to the front.
TEST_F(PlayedInItsWindow, ASecondStartBringsTheWindowToTheFront) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(window_->coverWithAnotherWindow());
    const testing_support::ChildResult second = window_->startAgain();
    EXPECT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_NE(second.errors.find("its window is brought to the front"), std::string::npos) << second.errors;
    EXPECT_TRUE(window_->isAboveTheCover());
    ASSERT_TRUE(window_->pressCloseButton());
    ASSERT_TRUE(endedByItself(0));
}

// SDL2, loaded when asked for: the same window, played by mouse and digits and closed as on X11.
TEST_F(PlayedInItsWindow, TheSdlWindowStartsAndClosesKeepingTheGame) {
    ASSERT_NO_FATAL_FAILURE(start(rowShows(0, "023", ".ww", 1), {}, "sdl"));
    ASSERT_NO_FATAL_FAILURE(scoreSecondRow());
    // Peg 3 is yellow, peg 6 blue: each digit puts its peg and moves on to the next hole.
    ASSERT_TRUE(window_->pressKey("3"));
    ASSERT_TRUE(window_->waitUntil(keyedRowShows(2, "2__", "row 2 hole 1"), "the yellow peg by its digit"));
    ASSERT_TRUE(window_->pressKey("KP_6"));
    ASSERT_TRUE(window_->waitUntil(keyedRowShows(2, "25_", "row 2 hole 2"), "the blue peg by the keypad's digit"));
    ASSERT_TRUE(window_->pressCloseButton());
    ASSERT_TRUE(endedByItself(0));
    EXPECT_EQ(testing_support::readFile(device_.savedGamePath()), app_test::savedGameBytes(withSecondRow()));
}

}  // namespace
}  // namespace e2e
