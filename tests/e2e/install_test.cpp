// `cmake --install` of the player's build: the files a desktop looks for, and the program run from /.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "desktop_window.h"
#include "installed_program.h"
#include "support/child_process.h"
#include "support/png_file.h"
#include "support/temp_dir.h"

namespace e2e {
namespace {

class Installed : public testing::Test {
protected:
    // One installation for the suite, into a prefix of its own.
    // The prefix's name holds a space and a $, which the desktop entry must quote and escape.
    static void SetUpTestSuite() {
        folder_ = std::make_unique<testing_support::TempDir>();
        if (access(playerExecutable().c_str(), X_OK) != 0) return;
        installResult_ = testing_support::runChild(
            {CMAKE_COMMAND, "--install", playerBuild().string(), "--prefix", prefix().string()}, {}, 120);
    }
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(playerExecutableIsThere());
        ASSERT_EQ(installResult_.exitCode, 0) << installResult_.output << installResult_.errors;
    }

    static std::filesystem::path prefix() { return folder_->path() / "my games $HOME"; }
    static std::filesystem::path installed(const std::string& relative) { return prefix() / relative; }

    inline static std::unique_ptr<testing_support::TempDir> folder_;
    inline static testing_support::ChildResult installResult_;
};

TEST_F(Installed, TheProgramItsDesktopEntryItsManualsItsMetadataAndItsIconsAreUnderThePrefix) {
    struct stat program {};
    ASSERT_EQ(stat(installed("bin/vornik").c_str(), &program), 0);
    EXPECT_TRUE(program.st_mode & S_IXUSR) << "bin/vornik is executable";

    // The entry names the installed program by its full path, which a desktop session finds whether
    // or not the prefix is on its PATH: quoted for the space, the $ escaped as the desktop entry's
    // rules want it (a backslash inside the quotes, itself escaped in the string).
    const std::string entry = testing_support::readFile(installed("share/applications/" VORNIK_APP_ID ".desktop"));
    const std::string exec = "\nExec=\"" + folder_->path().string() + "/my games \\\\$HOME/bin/vornik\"\n";
    for (const std::string& line : {std::string("[Desktop Entry]\n"), std::string("\nType=Application\n"), exec,
                                    std::string("\nIcon=vornik\n")}) {
        EXPECT_NE(entry.find(line), std::string::npos) << "the desktop entry lacks " << line << "\n" << entry;
    }
    const testing_support::ChildResult valid = testing_support::runChild(
        {"/usr/bin/env", "desktop-file-validate", installed("share/applications/" VORNIK_APP_ID ".desktop").string()});
    EXPECT_EQ(valid.exitCode, 0) << valid.output << valid.errors;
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
        ASSERT_TRUE(testing_support::readPng(installed("share/icons/hicolor/" + folder + "/apps/vornik.png"), &icon))
            << folder;
        EXPECT_EQ(icon.width, size) << folder;
        EXPECT_EQ(icon.height, size) << folder;
    }
}

// SDL2 is loaded only when its window is asked for: a player without it still plays on X11. And
// fontconfig (with its XML parser) only when a face must be matched, FreeType only when a glyph
// must be rendered, libpng only for a snapshot: a start that has its font files and glyphs
// remembered maps none of them.
TEST_F(Installed, TheProgramDoesNotNeedTheLibrariesItLoadsWhenUsed) {
    const testing_support::ChildResult dynamic = testing_support::runChild(
        {"/usr/bin/env", "readelf", "--dynamic", installed("bin/vornik").string()});
    ASSERT_EQ(dynamic.exitCode, 0) << dynamic.errors;
    EXPECT_NE(dynamic.output.find("(NEEDED)"), std::string::npos) << dynamic.output;
    EXPECT_NE(dynamic.output.find("[libX11.so.6]"), std::string::npos) << dynamic.output;
    for (const char* library : {"libSDL2", "libfontconfig", "libexpat", "libfreetype", "libpng"}) {
        EXPECT_EQ(dynamic.output.find(library), std::string::npos) << library << "\n" << dynamic.output;
    }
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

// What scripts/play --uninstall removes: every file the install put under the prefix, itself included.
TEST_F(Installed, ItsListNamesEveryFileItPutUnderThePrefix) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix())) {
        if (!entry.is_directory()) files.insert(entry.path().string());
    }
    std::set<std::string> listed;
    std::istringstream list(testing_support::readFile(installed("lib/vornik/install_manifest.txt")));
    for (std::string line; std::getline(list, line);) listed.insert(line);
    EXPECT_EQ(listed, files);
    EXPECT_TRUE(listed.count(installed("bin/vornik").string()));
}

// Whether a process runs `executable`.
bool running(const std::filesystem::path& executable) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path() / "exe", error) == executable) return true;
    }
    return false;
}

// As a desktop's menu starts it (GLib's launcher, which GNOME and most others use), with a PATH
// that does not hold the prefix, as a session started before the install has.
TEST_F(Installed, ItsDesktopEntryStartsTheProgramFromAnyPath) {
    const SavedGameRun run;
    const testing_support::ChildResult launch = testing_support::runChild(
        {"/usr/bin/gio", "launch", installed("share/applications/" VORNIK_APP_ID ".desktop").string()},
        {{"PATH", "/usr/bin:/bin"},
         {"DISPLAY", ""},
         {"VORNIK_DISPLAY", "headless"},
         {"VORNIK_SCRIPT", run.script.string()},
         {"VORNIK_DEVICE_DIR", run.device.root().string()}});
    ASSERT_EQ(launch.exitCode, 0) << launch.output << launch.errors;
    // The program runs on its own, the launcher gone: its snapshot, then its end.
    for (int waited = 0; waited < 1200 && (running(installed("bin/vornik")) || !std::filesystem::exists(run.shot));
         ++waited) {
        usleep(50 * 1000);
    }
    ASSERT_FALSE(running(installed("bin/vornik"))) << "still running after a minute";
    ASSERT_TRUE(std::filesystem::exists(run.shot)) << "the launched program took no snapshot";
    run.expectResumed();
}

}  // namespace
}  // namespace e2e
