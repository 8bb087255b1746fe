// The game in the player's language: the real program started with an English or a French locale.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "board_on_screen.h"
#include "program_run.h"
#include "reference_screens.h"
#include "support/case_names.h"

namespace app_test {
namespace {

using ppc::UiLanguage;

// What the player sees in one language, and the labels a person presses.
struct Speaking {
    const char* name;
    std::map<std::string, std::string> locale;
    UiLanguage language;
    std::vector<std::u16string> menu;  // "" a separator
    std::string aboutItem, quitItem, no;
    std::u16string aboutTitle, giveUpQuestion, won, colourRange, errorCaption;
};

const Speaking ENGLISH{"English",
                       {{"LANG", "en_US.UTF-8"}},
                       UiLanguage::English,
                       {u"New game", u"Options", u"About Vornik", u"", u"Quit"},
                       "About Vornik",
                       "Quit",
                       "No",
                       u"About Vornik",
                       u"Give up?",
                       u"You won",
                       u"Number of colours between 6 and 9",
                       u"Error"};

const Speaking FRENCH{"French",
                      {{"LANG", "fr_FR.UTF-8"}},
                      UiLanguage::French,
                      {u"Nouvelle partie", u"Options", u"A propos de Vornik", u"", u"Quitter"},
                      "A propos de Vornik",
                      "Quitter",
                      "Non",
                      u"A propos de Vornik",
                      u"Abandonner ?",
                      u"Vous avez gagné",
                      u"Nombre de couleurs entre 6 et 9",
                      u"Erreur"};

void PrintTo(const Speaking& speaking, std::ostream* out) {
    *out << speaking.name;
}

class InTheLocalesLanguage : public testing::TestWithParam<Speaking> {};

// The menu, the About box's title, a question, a range message over the Options dialog with the
// device's own keyboard, and an announcement, each compared with the layer's own drawing of the
// expected texts; the labels pressed are found only if they are shown.
TEST_P(InTheLocalesLanguage, EveryTextTheGameShows) {
    const Speaking& speaking = GetParam();
    Device device;
    SavedGame game;
    game.secret = {2, 5, 0};
    device.writeSavedGame(game);
    Script script;
    script.press("Menu").snapshot(device.shotFile("menu.png")).press(speaking.aboutItem);
    script.snapshot(device.shotFile("about.png")).press("ok");
    script.giveUpButton().snapshot(device.shotFile("question.png")).press(speaking.no);
    script.menuCommand("Options").snapshot(device.shotFile("options.png")).type("12").press("ok");
    script.snapshot(device.shotFile("range.png")).press("OK").key("Escape");
    script.fillRow(0, {2, 5, 0}, 6).validateButton().snapshot(device.shotFile("won.png")).press("OK");
    script.menuCommand(speaking.quitItem);
    ASSERT_TRUE(endedCleanly(device.run(script, "", {}, speaking.locale)));

    EXPECT_EQ(menuDifference(device.shot("menu.png"), speaking.menu), "");
    EXPECT_EQ(navigationBarDifference(device.shot("about.png"), speaking.aboutTitle, true), "");
    EXPECT_EQ(boxDifference(device.shot("question.png"),
                            {speaking.giveUpQuestion, u"Vornik", MB_ICONQUESTION | MB_YESNO, speaking.language}),
              "");
    EXPECT_EQ(inputPanelDifference(device.shot("options.png"), speaking.language), "");
    EXPECT_EQ(boxDifference(device.shot("range.png"),
                            {speaking.colourRange, speaking.errorCaption, MB_ICONERROR, speaking.language}),
              "");
    EXPECT_EQ(boxDifference(device.shot("won.png"), {speaking.won, u"Vornik", MB_OK, speaking.language}), "");
}

// The error box's system text, or the code when the system has none, in the device's language.
TEST_P(InTheLocalesLanguage, TheErrorBoxAndItsSystemText) {
    const Speaking& speaking = GetParam();
    const bool english = speaking.language == UiLanguage::English;
    WCHAR systemText[256] = {};
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_NOT_ENOUGH_MEMORY,
                   english ? MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US) : MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH),
                   systemText, 256, nullptr);
    const struct {
        const char* fault;
        std::u16string text;
    } failures[] = {
        {"SHCreateMenuBar=8", systemText},
        {"SHCreateMenuBar=0x2A000001", english ? u"Err: 0x2A000001" : u"Err : 0x2A000001"},
    };
    for (const auto& failure : failures) {
        Device device;
        Script script;
        script.snapshot(device.shotFile("box.png")).press("OK");
        ASSERT_TRUE(endedCleanly(device.run(script, failure.fault, {}, speaking.locale)));
        EXPECT_EQ(
            boxDifference(device.shot("box.png"), {failure.text, u"SHCreateMenuBar", MB_ICONERROR, speaking.language}),
            "")
            << failure.fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, InTheLocalesLanguage, testing::Values(ENGLISH, FRENCH),
                         testing_support::namedBy(&Speaking::name));

}  // namespace
}  // namespace app_test
