// `cmake --install` of the player's build: the files a desktop looks for, and the program run from /.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "app/board_on_screen.h"
#include "app/program_run.h"
#include "desktop_window.h"
#include "support/child_process.h"
#include "support/png_file.h"

namespace e2e {
namespace {

class Installed : public testing::Test {
protected:
    // One installation for the suite, into a prefix of its own.
    static void SetUpTestSuite() {
        prefix_ = std::make_unique<testing_support::TempDir>();
        if (access(playerExecutable().c_str(), X_OK) != 0) return;
        installResult_ = testing_support::runChild(
            {CMAKE_COMMAND, "--install", playerBuild().string(), "--prefix", prefix_->path().string()}, {}, 120);
    }
    static void TearDownTestSuite() { prefix_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(playerExecutableIsThere());
        ASSERT_EQ(installResult_.exitCode, 0) << installResult_.output << installResult_.errors;
    }

    static std::filesystem::path installed(const std::string& relative) { return prefix_->path() / relative; }

    inline static std::unique_ptr<testing_support::TempDir> prefix_;
    inline static testing_support::ChildResult installResult_;
};

TEST_F(Installed, TheProgramItsDesktopEntryItsManualAndItsIconsAreUnderThePrefix) {
    struct stat program {};
    ASSERT_EQ(stat(installed("bin/vornik").c_str(), &program), 0);
    EXPECT_TRUE(program.st_mode & S_IXUSR) << "bin/vornik is executable";

    const std::string entry = testing_support::readFile(installed("share/applications/vornik.desktop"));
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=vornik\n", "\nIcon=vornik\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << "the desktop entry lacks " << line;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(installed("share/man/man6/vornik.6")));

    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        ppc::Surface icon;
        ASSERT_TRUE(testing_support::readPng(installed("share/icons/hicolor/" + folder + "/apps/vornik.png"), &icon))
            << folder;
        EXPECT_EQ(icon.width, size) << folder;
        EXPECT_EQ(icon.height, size) << folder;
    }
}

// SDL2 is loaded only when its window is asked for: a player without it still plays on X11.
TEST_F(Installed, TheProgramDoesNotNeedSdl) {
    const testing_support::ChildResult dynamic =
        testing_support::runChild({"/usr/bin/env", "readelf", "--dynamic", installed("bin/vornik").string()});
    ASSERT_EQ(dynamic.exitCode, 0) << dynamic.errors;
    EXPECT_NE(dynamic.output.find("(NEEDED)"), std::string::npos) << dynamic.output;
    EXPECT_NE(dynamic.output.find("[libX11.so.6]"), std::string::npos) << dynamic.output;
    EXPECT_EQ(dynamic.output.find("libSDL2"), std::string::npos) << dynamic.output;
}

TEST_F(Installed, TheManualPageReadsWithoutWarnings) {
    const testing_support::ChildResult typeset = testing_support::runChild(
        {"/usr/bin/env", "groff", "-man", "-Tutf8", "-ww", "-z", installed("share/man/man6/vornik.6").string()});
    EXPECT_EQ(typeset.exitCode, 0) << typeset.errors;
    EXPECT_EQ(typeset.errors, "");
}

TEST_F(Installed, TheInstalledProgramRunsHeadlessFromTheRootFolder) {
    app_test::Device device;
    app_test::SavedGame game;
    game.secret = {2, 5, 0};
    game.rows = {{{0, 2, 3}, 2, 0}};
    device.writeSavedGame(game);
    const std::filesystem::path shot = device.shotFile("installed.png");
    const std::filesystem::path script = device.shotFile("installed.script");
    testing_support::writeFile(script, "snapshot " + shot.string() + "\n");

    const testing_support::ChildResult run = testing_support::runChild(
        {installed("bin/vornik").string()},
        {{"VORNIK_DISPLAY", "headless"},
         {"VORNIK_SCRIPT", script.string()},
         {"VORNIK_DEVICE_DIR", device.root().string()}},
        60, "/");
    ASSERT_TRUE(app_test::endedCleanly(run));
    const ppc::Surface screen = device.shot("installed.png");
    EXPECT_EQ(app_test::pegsAt(screen, app_test::rowTop(0), 3), "023") << "the saved game resumed";
    EXPECT_EQ(app_test::markersAt(screen, app_test::rowTop(0), 3), ".ww");
    EXPECT_TRUE(std::filesystem::exists(device.savedGamePath())) << "and kept at the end";
}

}  // namespace
}  // namespace e2e
