// A device folder that cannot be used: the game plays, one line from the layer says so, nothing is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "board_on_screen.h"
#include "folder_contents.h"
#include "program_run.h"
#include "reference_screens.h"
#include "support/case_names.h"

namespace faults_test {
namespace {

using namespace app_test;

enum class Blocker { RootIsAFile, ProgramFilesIsAFile, ProgramFolderIsAFile, StoreFault };

struct Unusable {
    const char* name;
    Blocker blocker;
};

void PrintTo(const Unusable& c, std::ostream* out) {
    *out << c.name;
}

class UnusableDeviceFolder : public testing::TestWithParam<Unusable> {};

TEST_P(UnusableDeviceFolder, TheGamePlaysAndOneLineSaysWhy) {
    Device device;
    const std::filesystem::path& root = device.root();
    std::string faults;
    switch (GetParam().blocker) {
        case Blocker::RootIsAFile: testing_support::writeFile(root, "not a folder"); break;
        case Blocker::ProgramFilesIsAFile:
            device.writeSettings(5, 9, 0);
            testing_support::writeFile(root / "Program Files", "not a folder");
            break;
        case Blocker::ProgramFolderIsAFile:
            device.writeSettings(5, 9, 0);
            testing_support::writeFile(root / "Program Files" / "Vornik", "not a folder");
            break;
        case Blocker::StoreFault: {
            device.writeSettings(5, 9, 0);
            SavedGame game;
            game.secret = {1, 2, 3};
            game.rows = {{{0, 1, 2}, 0, 0}};
            device.writeSavedGame(game);
            faults = "DeviceStore=5";
            break;
        }
    }
    const auto before = contentsOf(root);

    // A row played and checked (a repeated colour: never the secret, which has none), the options
    // changed, a game given up and a new one begun.
    Script script;
    script.fillRow(0, {0, 0, 1}, 6).validateButton().snapshot(device.shotFile("played.png"));
    script.menuCommand("Options").type("8").press("ok");
    script.giveUpButton().press("Oui").newGameButton().snapshot(device.shotFile("new.png"));
    const auto result = device.run(script, faults);

    ASSERT_TRUE(endedCleanly(result));
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    EXPECT_EQ(result.errors.rfind("vornik: the device folder \"" + root.string() + "\" cannot be used: ", 0), 0u)
        << result.errors;
    EXPECT_EQ(result.output, "") << "the program itself says nothing";

    // The defaults, as on a device whose store is unusable; no box ever came up.
    const ppc::Surface played = device.shot("played.png");
    EXPECT_EQ(pegsAt(played, rowTop(0), 3), "001");
    EXPECT_EQ(rowMarkerAt(played), 1) << "the row was checked";
    EXPECT_EQ(navigationBarDifference(played, u"Vornik", false), "");
    const ppc::Surface fresh = device.shot("new.png");
    EXPECT_EQ(pegsAt(fresh, rowTop(0), 3), "___");
    EXPECT_EQ(navigationBarDifference(fresh, u"Vornik", false), "");
    EXPECT_EQ(contentsOf(root), before) << "nothing in the device folder was made, changed or removed";
}

INSTANTIATE_TEST_SUITE_P(Blockers, UnusableDeviceFolder,
                         testing::Values(Unusable{"RootIsAFile", Blocker::RootIsAFile},
                                         Unusable{"ProgramFilesIsAFile", Blocker::ProgramFilesIsAFile},
                                         Unusable{"ProgramFolderIsAFile", Blocker::ProgramFolderIsAFile},
                                         Unusable{"StoreFault", Blocker::StoreFault}),
                         testing_support::namedBy(&Unusable::name));

}  // namespace
}  // namespace faults_test
