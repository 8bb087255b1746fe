// A close request while a box, the Options dialog or the palette is open: nothing is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "board_on_screen.h"
#include "program_run.h"
#include "support/case_names.h"

namespace app_test {
namespace {

struct OpenThing {
    const char* name;
    Script script;  // leaves it open; the script's end is the close request
    bool savedGameKept;
};

void PrintTo(const OpenThing& thing, std::ostream* out) {
    *out << thing.name;
}

class CloseRequest : public testing::TestWithParam<OpenThing> {};

TEST_P(CloseRequest, GivesTheSafestAnswerThenEndsAsOnQuitter) {
    Device device;
    device.writeSavedGame(oneScoredRow());
    device.writeSettings(4, 7, 0);
    // Every safe answer but the announcement's leaves the game as it stood.
    const std::string before = savedGameBytes(oneScoredRow());
    ASSERT_TRUE(endedCleanly(device.run(GetParam().script)));
    if (GetParam().savedGameKept) {
        EXPECT_EQ(testing_support::readFile(device.savedGamePath()), before);
    } else {
        EXPECT_FALSE(std::filesystem::exists(device.savedGamePath())) << "the game it announced is over";
    }
    EXPECT_EQ(device.setting("NBTrous"), 4u) << "the settings written as they were";
    EXPECT_EQ(device.setting("NBCouleurs"), 7u);
    EXPECT_EQ(device.setting("SansDoublons"), 0u);
}

Script giveUpQuestion() {
    Script script;
    script.giveUpButton();
    return script;
}

Script newGameQuestion() {
    Script script;
    script.newGameButton();
    return script;
}

Script winAnnouncement() {
    Script script;
    script.fillRow(1, {2, 5, 0}, 6).validateButton();
    return script;
}

Script openPalette() {
    Script script;
    script.tap(holeCentre(1, 0));
    return script;
}

Script optionsBeingTyped() {
    Script script;
    script.menuCommand("Options").type("9").key("Tab").type("5");
    return script;
}

INSTANTIATE_TEST_SUITE_P(WhileOpen, CloseRequest,
                         testing::Values(OpenThing{"GiveUpQuestion", giveUpQuestion(), true},
                                         OpenThing{"NewGameQuestion", newGameQuestion(), true},
                                         OpenThing{"WinAnnouncement", winAnnouncement(), false},
                                         OpenThing{"Palette", openPalette(), true},
                                         OpenThing{"OptionsDialog", optionsBeingTyped(), true}),
                         testing_support::namedBy(&OpenThing::name));

}  // namespace
}  // namespace app_test
