// A close request at every moment of a game: by the script's close, or by SIGTERM, SIGINT or SIGHUP.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "board_on_screen.h"
#include "menu_bar_buttons.h"
#include "program_run.h"
#include "random_games.h"
#include "reference_screens.h"
#include "signalled_run.h"

namespace faults_test {
namespace {

using namespace app_test;

// What the close must leave: the game written, its file deleted, or the device as it was.
enum class Outcome { Saved, Deleted, Untouched };

struct Moment {
    const char* name;
    SavedGame game;                                              // resumed at the start
    std::function<void(Script&)> reach;                          // brings the program to the moment
    std::function<void(Script&)> wouldChange;                    // what, run after the close, would show in the files
    std::function<std::string(const ppc::Surface&)> looksWrong;  // "" when the screen shows the moment
    Outcome outcome;
    SavedGame written;  // Saved: the game the file must then hold
    DWORD colours = 8;  // the settings user.reg must then hold
    DWORD holes = 5;
    std::string faults = "";
    int exitCode = 0;
    int signalNumber = SIGTERM;
};

SavedGame nineRows() {
    SavedGame game = twoScoredRows();
    while (game.rows.size() < 9) game.rows.push_back(scored({1, 1, 2, 2}, game.secret));
    return game;
}

SavedGame withRow(SavedGame game, const std::vector<WORD>& guess) {
    game.rows.push_back(scored(guess, game.secret));
    return game;
}

std::vector<int> colours(const std::vector<WORD>& pegs) {
    return {pegs.begin(), pegs.end()};
}

std::function<std::string(const ppc::Surface&)> showsBox(const BoxLook& box) {
    return [box](const ppc::Surface& shot) { return boxDifference(shot, box); };
}

void noChange(Script&) {}

// A new game begun and kept: its file would not be the game of the moment.
void newGameAsked(Script& script) {
    script.newGameButton().press("Oui");
}

std::vector<Moment> moments() {
    const SavedGame game = twoScoredRows();
    const std::vector<WORD> miss = {0, 0, 1, 1};
    std::vector<Moment> all;
    all.push_back({"Playing", game,
                   [=](Script& s) { s.fillRow(2, colours(miss), 6).validateButton().placePeg(3, 0, 5, 6); },
                   newGameAsked,
                   [](const ppc::Surface& shot) {
                       return pegsAt(shot, rowTop(3), 4) == "5___" ? "" : "row 3 shows " + pegsAt(shot, rowTop(3), 4);
                   },
                   Outcome::Saved, withRow(game, miss)});
    all.push_back({"NewGameQuestion", game, [](Script& s) { s.newGameButton(); }, [](Script& s) { s.press("Oui"); },
                   showsBox({u"Abandonner la partie en cours ?", u"Vornik", MB_ICONQUESTION | MB_YESNO}),
                   Outcome::Saved, game});
    all.push_back({"GiveUpQuestion", game, [](Script& s) { s.giveUpButton(); }, [](Script& s) { s.press("Oui"); },
                   showsBox({u"Abandonner ?", u"Vornik", MB_ICONQUESTION | MB_YESNO}), Outcome::Saved, game});
    all.push_back({"Palette", game, [](Script& s) { s.tap(holeCentre(2, 1)); },
                   [=](Script& s) {
                       s.tap(swatchCentre(paletteCorner(holeCentre(2, 1), 6), 0)).fillRow(2, colours(miss), 6);
                       s.validateButton();
                   },
                   [](const ppc::Surface& shot) {
                       return swatchesAt(shot, paletteCorner(holeCentre(2, 1), 6)) == std::vector<int>{0, 1, 2, 3, 4, 5}
                                  ? ""
                                  : "no palette of 6 colours";
                   },
                   Outcome::Saved, game});
    all.push_back({"OptionsDialog", game, [](Script& s) { s.menuCommand("Options").type("9"); },
                   [](Script& s) { s.press("ok"); },
                   [](const ppc::Surface& shot) { return navigationBarDifference(shot, u"Options", true); },
                   Outcome::Saved, game});
    all.push_back({"AboutBox", game, [](Script& s) { s.menuCommand("A propos de Vornik"); }, newGameAsked,
                   [](const ppc::Surface& shot) { return navigationBarDifference(shot, u"A propos de Vornik", true); },
                   Outcome::Saved, game});
    all.push_back({"ColourCountRefused", game, [](Script& s) { s.menuCommand("Options").type("12").press("ok"); },
                   [](Script& s) { s.press("OK").type("9").press("ok"); },
                   showsBox({u"Nombre de couleurs entre 6 et 9", u"Erreur", MB_ICONERROR}), Outcome::Saved, game});
    // The colour count passed before the holes were refused, and stays.
    all.push_back({"HoleCountRefused", game,
                   [](Script& s) { s.menuCommand("Options").type("7").key("Tab").type("9").press("ok"); },
                   [](Script& s) { s.press("OK").type("4").press("ok"); },
                   showsBox({u"Nombre de trous entre 3 et 5", u"Erreur", MB_ICONERROR}), Outcome::Saved, game, 7});
    all.push_back({"Won",
                   game,
                   [=](Script& s) { s.fillRow(2, colours(game.secret), 6).validateButton(); },
                   [](Script& s) { s.press("OK").newGameButton(); },
                   showsBox({u"Vous avez gagné", u"Vornik", MB_OK}),
                   Outcome::Deleted,
                   {}});
    all.push_back({"Lost",
                   nineRows(),
                   [=](Script& s) { s.fillRow(9, colours(miss), 6).validateButton(); },
                   [](Script& s) { s.press("OK").newGameButton(); },
                   showsBox({u"Vous avez perdu", u"Vornik", MB_OK}),
                   Outcome::Deleted,
                   {}});
    // The menu bar's error box comes while the main window is being created: the close waits for
    // the window, then ends the program as on "Quitter".
    all.push_back({"MenuBarErrorBox", game, noChange, newGameAsked,
                   [](const ppc::Surface& shot) {
                       WCHAR text[256] = {};
                       FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_NOT_ENOUGH_MEMORY, 0, text, 256,
                                      nullptr);
                       return boxDifference(shot, {text, u"SHCreateMenuBar", MB_ICONERROR});
                   },
                   Outcome::Saved, game, 8, 5, "SHCreateMenuBar=8"});
    all.push_back({"InitialisationFailed",
                   game,
                   noChange,
                   noChange,
                   showsBox({u"Echec initialisation", u"Erreur", MB_OK}),
                   Outcome::Untouched,
                   {},
                   8,
                   5,
                   "RegisterClassW=8",
                   1});
    // Each of the three signals, at several moments.
    const int signals[] = {SIGTERM, SIGINT, SIGHUP};
    for (std::size_t i = 0; i < all.size(); ++i) all[i].signalNumber = signals[i % 3];
    return all;
}

enum class Request { ScriptClose, Signal };

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

void PrintTo(Request request, std::ostream* out) {
    *out << (request == Request::ScriptClose ? "close in the script" : "signal");
}

const char* signalName(int number) {
    return number == SIGTERM ? "Sigterm" : number == SIGINT ? "Sigint" : "Sighup";
}

class CloseRequest : public testing::TestWithParam<std::tuple<Moment, Request>> {};

TEST_P(CloseRequest, LeavesTheGameAndTheSettingsAsTheMomentWants) {
    const auto& [moment, request] = GetParam();
    Device device;
    // A byte past the game's end, which only writing the file again takes away; settings of 5
    // holes, 8 colours and repeats allowed as 4-byte binary values, which only writing the
    // settings again turns into dwords.
    const std::string savedBefore = savedGameBytes(moment.game) + "\x7F";
    testing_support::writeFile(device.savedGamePath(), savedBefore);
    const std::string hiveBefore =
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\quelbar\\Vornik]\n"
        "\"NBTrous\"=hex:05,00,00,00\n\"NBCouleurs\"=hex:08,00,00,00\n\"SansDoublons\"=hex:00,00,00,00\n";
    testing_support::writeFile(device.hivePath(), hiveBefore);

    Script script;
    moment.reach(script);
    testing_support::ChildResult result;
    if (request == Request::ScriptClose) {
        script.snapshot(device.shotFile("moment.png")).close();
        moment.wouldChange(script);
        result = device.run(script, moment.faults);
    } else {
        holdHere(script, device);
        moment.wouldChange(script);
        result = runWithSignal(device, script, moment.signalNumber, moment.faults);
    }
    ASSERT_TRUE(endedCleanly(result, moment.exitCode));
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(moment.looksWrong(device.shot("moment.png")), "") << "the moment the close came";

    if (moment.outcome == Outcome::Untouched) {
        EXPECT_EQ(testing_support::readFile(device.savedGamePath()), savedBefore);
        EXPECT_EQ(testing_support::readFile(device.hivePath()), hiveBefore);
        return;
    }
    // Read as dwords: written again.
    EXPECT_EQ(device.setting("NBCouleurs"), moment.colours);
    EXPECT_EQ(device.setting("NBTrous"), moment.holes);
    EXPECT_EQ(device.setting("SansDoublons"), 0u);
    if (moment.outcome == Outcome::Deleted) {
        EXPECT_FALSE(std::filesystem::exists(device.savedGamePath())) << "a game that is over is not kept";
        // The next start begins a new game of the settings: 8 colours, 5 holes, repeats allowed.
        ASSERT_TRUE(endedCleanly(device.run(Script())));
        EXPECT_EQ(testing_support::readFile(device.savedGamePath()).substr(0, 12),
                  std::string("\x08\x00\x05\x00\x0A\x00\x00\x00\x00\x00\x00\x00", 12));
        return;
    }
    const std::string written = savedGameBytes(moment.written);
    ASSERT_EQ(testing_support::readFile(device.savedGamePath()), written);

    // The next start resumes that game: same secret, same rows, and writes it back the same.
    ASSERT_TRUE(endedCleanly(device.run(Script().snapshot(device.shotFile("resumed.png")))));
    const ppc::Surface resumed = device.shot("resumed.png");
    for (std::size_t k = 0; k < moment.written.rows.size(); ++k) {
        std::string pegs;
        for (WORD peg : moment.written.rows[k].pegs) pegs += static_cast<char>('0' + peg);
        EXPECT_EQ(pegsAt(resumed, rowTop(static_cast<int>(k)), 4), pegs) << "row " << k;
    }
    EXPECT_EQ(rowMarkerAt(resumed), static_cast<int>(moment.written.rows.size()));
    EXPECT_EQ(testing_support::readFile(device.savedGamePath()), written);
}

std::string testName(const testing::TestParamInfo<std::tuple<Moment, Request>>& named) {
    const Moment& moment = std::get<0>(named.param);
    const bool byScript = std::get<1>(named.param) == Request::ScriptClose;
    return std::string(moment.name) + "By" + (byScript ? "Script" : signalName(moment.signalNumber));
}

INSTANTIATE_TEST_SUITE_P(Moments, CloseRequest,
                         testing::Combine(testing::ValuesIn(moments()),
                                          testing::Values(Request::ScriptClose, Request::Signal)),
                         testName);

// Close signals that go on coming while the program closes, saves and ends (a session that ends
// sends them again and again): each is a request met already, and the run ends by itself with 0.
TEST(CloseSignalFlood, WhileTheProgramEndsIsMetByItsOwnEnd) {
    Device device;
    device.writeSavedGame(twoScoredRows());
    const std::vector<WORD> miss = {0, 0, 1, 1};
    Script script;
    script.fillRow(2, colours(miss), 6).validateButton();
    holdHere(script, device);
    std::atomic<bool> over{false};
    std::thread flood;
    const auto end = runHeld(device, script, [&](pid_t program) {
        flood = std::thread([&over, program] {
            while (!over && stillRunning(program)) {
                ::kill(program, SIGTERM);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    });
    over = true;
    if (flood.joinable()) flood.join();
    ASSERT_TRUE(endedCleanly(end)) << "ended by itself, not by a signal";
    EXPECT_EQ(testing_support::readFile(device.savedGamePath()), savedGameBytes(withRow(twoScoredRows(), miss)));
}

}  // namespace
}  // namespace faults_test
