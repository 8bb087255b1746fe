// `cmake --install` of the player's build: the files a desktop looks for, and the program run from /.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "desktop_window.h"
#include "installed_program.h"
#include "support/child_process.h"
#include "support/png_file.h"
#include "support/temp_dir.h"

namespace e2e {
namespace {

// Checks what an installation of the player's build puts under its prefix, then runs the installed
// program. The installation is made once for the suite and its result kept in a static, so the
// tests share one tree, which they only read. SetUp looks at that result before each test: a
// missing build or a failed installation fails every test there, before its body reads a file.
class Installed : public testing::Test {
protected:
    // One installation for the suite, into a prefix of its own.
    static void SetUpTestSuite() {
        prefix_ = std::make_unique<testing_support::TempDir>();
        // Without a built program nothing is installed, and SetUp then reports the missing
        // executable for each test.
        if (access(playerExecutable().c_str(), X_OK) != 0) return;
        installResult_ = testing_support::runChild(
            {CMAKE_COMMAND, "--install", playerBuild().string(), "--prefix", prefix_->path().string()}, {}, 120);
    }
    static void TearDownTestSuite() { prefix_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(playerExecutableIsThere());
        ASSERT_EQ(installResult_.exitCode, 0) << installResult_.output << installResult_.errors;
    }

    // Works only between SetUpTestSuite and TearDownTestSuite, while prefix_ is set. `relative`
    // must not begin with a slash: joining an absolute path would drop the prefix and look at the
    // system's own files.
    static std::filesystem::path installed(const std::string& relative) { return prefix_->path() / relative; }

    inline static std::unique_ptr<testing_support::TempDir> prefix_;
    inline static testing_support::ChildResult installResult_;
};

TEST_F(Installed, TheProgramItsDesktopEntryItsManualsItsMetadataAndItsIconsAreUnderThePrefix) {
    struct stat program {};
    ASSERT_EQ(stat(installed("bin/vornik").c_str(), &program), 0);
    EXPECT_TRUE(program.st_mode & S_IXUSR) << "bin/vornik is executable";

    const std::string entry = testing_support::readFile(installed("share/applications/" VORNIK_APP_ID ".desktop"));
    // The newlines around a key make the whole line match: "TryExec=vornik" or "Exec=vornik %f"
    // does not pass for "Exec=vornik". The group header has none before it, as it may open the
    // file.
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=vornik\n", "\nIcon=vornik\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << "the desktop entry lacks " << line;
    }
    const std::string metadata = testing_support::readFile(installed("share/metainfo/" VORNIK_APP_ID ".metainfo.xml"));
    EXPECT_NE(metadata.find("<launchable type=\"desktop-id\">" VORNIK_APP_ID ".desktop</launchable>"),
              std::string::npos)
        << "the metadata names the desktop entry";
    for (const char* page : {"share/man/man6/vornik.6", "share/man/fr/man6/vornik.6"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(installed(page))) << page;
    }

    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        ppc::Surface icon;
        // Fatal, so the sizes below are not compared on an icon that could not be read.
        ASSERT_TRUE(testing_support::readPng(installed("share/icons/hicolor/" + folder + "/apps/vornik.png"), &icon))
            << folder;
        EXPECT_EQ(icon.width, size) << folder;
        EXPECT_EQ(icon.height, size) << folder;
    }
}

// SDL2 is loaded only when its window is asked for: a player without it still plays on X11.
TEST_F(Installed, TheProgramDoesNotNeedSdl) {
    const testing_support::ChildResult dynamic = testing_support::runChild(
        {"/usr/bin/env", "readelf", "--dynamic", installed("bin/vornik").string()});
    ASSERT_EQ(dynamic.exitCode, 0) << dynamic.errors;
    // Shows that readelf did list the dependencies; without it, the missing libSDL2 below would
    // also pass on empty output.
    EXPECT_NE(dynamic.output.find("(NEEDED)"), std::string::npos) << dynamic.output;
    EXPECT_NE(dynamic.output.find("[libX11.so.6]"), std::string::npos) << dynamic.output;
    // The name is cut before its version, so any libSDL2 library listed fails the test.
    EXPECT_EQ(dynamic.output.find("libSDL2"), std::string::npos) << dynamic.output;
}

TEST_F(Installed, TheManualPagesReadWithoutWarnings) {
    // -k: the pages are UTF-8, as man reads them through preconv.
    for (const char* page : {"share/man/man6/vornik.6", "share/man/fr/man6/vornik.6"}) {
        const testing_support::ChildResult typeset = testing_support::runChild(
            {"/usr/bin/env", "groff", "-k", "-man", "-Tutf8", "-ww", "-z", installed(page).string()});
        EXPECT_EQ(typeset.exitCode, 0) << page << ": " << typeset.errors;
        // groff can warn and still exit with 0, so the error output must be empty too; -ww turns
        // on all its warnings and -z drops the typeset page.
        EXPECT_EQ(typeset.errors, "") << page;
    }
}

TEST_F(Installed, TheInstalledProgramRunsHeadlessFromTheRootFolder) {
    expectResumesASavedGame(installed("bin/vornik"));
}

}  // namespace
}  // namespace e2e
