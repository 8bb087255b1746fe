// scripts/play around the install it makes: --uninstall, what it says of the PATH, and of the package.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildResult;
using Environment = std::map<std::string, std::string>;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void writeExecutable(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    testing_support::writeFile(file, text);
    fs::permissions(file, fs::perms::owner_all);
}

// One of the install's helpers, run by bash with the install's functions loaded.
ChildResult installHelper(const std::string& call, const Environment& environment) {
    return testing_support::runChild({"/bin/bash", "-c", ". \"$0\" && " + call, SOURCE_DIR "/scripts/local_install.sh"},
                                     environment);
}

// --uninstall takes the list the install keeps in the prefix: it removes every file of it under the
// prefix, and nothing else, whatever the list says; the device folder stays.
TEST(PlayUninstall, RemovesWhatTheInstallListedAndNothingElse) {
    ASSERT_TRUE(fs::is_regular_file(PLAYER_BUILD "/vornik")) << "the player's build, which scripts/test makes";
    for (const bool ownPrefix : {false, true}) {
        SCOPED_TRACE(ownPrefix ? "PREFIX of the player's" : "~/.local, the default");
        testing_support::TempDir folder;
        const fs::path home = folder / "home";
        const fs::path prefix = ownPrefix ? folder / "my games" : home / ".local";
        const ChildResult install = testing_support::runChild(
            {CMAKE_COMMAND, "--install", PLAYER_BUILD, "--prefix", prefix.string()}, {}, 120);
        ASSERT_EQ(install.exitCode, 0) << install.output << install.errors;

        const std::vector<fs::path> kept = {prefix / "bin/other-tool", prefix / "share/applications/other.desktop",
                                            home / ".local/share/vornik/user.reg",
                                            home / ".local/share/vornik/Program Files/Vornik/Vornik.dta",
                                            folder / "outside.txt"};
        for (const fs::path& file : kept) {
            fs::create_directories(file.parent_path());
            testing_support::writeFile(file, "not the install's");
        }
        const fs::path list = prefix / "lib/vornik/install_manifest.txt";
        const std::vector<std::string> listed = linesOf(testing_support::readFile(list));
        ASSERT_GE(listed.size(), 10u);
        // A list edited to name what is not the install's.
        testing_support::writeFile(list, testing_support::readFile(list) + (folder / "outside.txt").string() + "\n" +
                                             (prefix / "../outside.txt").string() + "\n");

        const Environment environment = {
            {"HOME", home.string()}, {"PREFIX", ownPrefix ? prefix.string() : ""}, {"XDG_DATA_HOME", ""}};
        const ChildResult removed = testing_support::runChild({SOURCE_DIR "/scripts/play", "--uninstall"}, environment);
        EXPECT_EQ(removed.exitCode, 0) << removed.output << removed.errors;
        for (const std::string& file : listed) EXPECT_FALSE(fs::exists(file)) << file;
        for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
        EXPECT_FALSE(fs::exists(prefix / "lib/vornik"));
        EXPECT_NE(removed.output.find("(" + std::to_string(listed.size()) + " files)"), std::string::npos)
            << removed.output;
        EXPECT_NE(removed.output.find("Your saved game and settings stay in ~/.local/share/vornik"), std::string::npos)
            << removed.output;
        EXPECT_NE(removed.errors.find("Left alone 2 entries"), std::string::npos) << removed.errors;

        const ChildResult again = testing_support::runChild({SOURCE_DIR "/scripts/play", "--uninstall"}, environment);
        EXPECT_EQ(again.exitCode, 1);
        EXPECT_NE(again.errors.find("No install of vornik to remove"), std::string::npos) << again.errors;
    }
}

// Debian's stock ~/.profile: ~/.local/bin joins the PATH at login when it exists.
constexpr const char* kStockProfile =
    "# set PATH so it includes user's private bin if it exists\n"
    "if [ -d \"$HOME/.local/bin\" ] ; then\n"
    "    PATH=\"$HOME/.local/bin:$PATH\"\n"
    "fi\n";

TEST(PlayPathAdvice, TellsWhatIsTrueForThePlayersShellAndProfile) {
    struct Case {
        const char* what;
        const char* shell;
        std::map<std::string, std::string> homeFiles;
        bool ownPrefix;  // outside the home folder, where no desktop looks
        bool onPath;
        std::vector<std::string> said;
        std::vector<std::string> unsaid;
    };
    const Case cases[] = {
        {"bash with the stock ~/.profile: a new login is enough",
         "/bin/bash",
         {{".profile", kStockProfile}},
         false,
         false,
         {"~/.local/bin is on your PATH from your next login, as your ~/.profile adds it", "run . ~/.profile",
          "The desktop's menu starts the game already."},
         {"export PATH"}},
        {"bash reads ~/.bash_profile instead, which does not add it",
         "/bin/bash",
         {{".bash_profile", "# mine\n"}, {".profile", kStockProfile}},
         false,
         false,
         {"add this line to your ~/.bash_profile", "    export PATH=\"$HOME/.local/bin:$PATH\""},
         {"from your next login, as"}},
        {"bash without a profile (root's home, say)",
         "/bin/bash",
         {},
         false,
         false,
         {"~/.local/bin is not on your PATH", "add this line to your ~/.profile"},
         {}},
        {"zsh reads ~/.zprofile", "/usr/bin/zsh", {{".profile", kStockProfile}}, false, false, {"~/.zprofile"}, {}},
        {"a shell of other habits", "/usr/bin/fish", {}, false, false, {"add it in your shell's settings"}, {"export"}},
        {"already on the PATH: nothing to say", "/bin/bash", {}, false, true, {}, {"PATH", "login"}},
        {"a prefix of the player's, outside the home folder",
         "/bin/bash",
         {{".profile", kStockProfile}},
         true,
         false,
         {"/prefix/bin:$PATH\""},
         {"desktop's menu", "$HOME"}},
    };
    for (const Case& c : cases) {
        testing_support::TempDir folder;
        const fs::path home = folder / "home";
        fs::create_directories(home);
        for (const auto& [name, text] : c.homeFiles) testing_support::writeFile(home / name, text);
        const fs::path prefix = c.ownPrefix ? folder / "prefix" : home / ".local";
        const std::string path = (c.onPath ? (prefix / "bin").string() + ":" : std::string()) + "/usr/bin:/bin";
        const ChildResult advice = installHelper("vornik_path_advice \"$VORNIK_TEST_PREFIX\"",
                                                 {{"HOME", home.string()},
                                                  {"SHELL", c.shell},
                                                  {"PATH", path},
                                                  {"VORNIK_TEST_PREFIX", prefix.string()},
                                                  {"XDG_DATA_HOME", ""},
                                                  {"XDG_DATA_DIRS", ""}});
        EXPECT_EQ(advice.exitCode, 0) << c.what << ": " << advice.errors;
        if (c.said.empty()) {
            EXPECT_EQ(advice.output, "") << c.what;
        }
        for (const std::string& words : c.said)
            EXPECT_NE(advice.output.find(words), std::string::npos) << c.what << ": no \"" << words << "\" in\n"
                                                                    << advice.output;
        for (const std::string& words : c.unsaid)
            EXPECT_EQ(advice.output.find(words), std::string::npos) << c.what << ": \"" << words << "\" in\n"
                                                                    << advice.output;
    }
}

TEST(PlayPackageNote, SaysWhichOfTheTwoInstallsRunsFirst) {
    testing_support::TempDir folder;
    const fs::path mine = folder / "home/.local/bin";
    const fs::path games = folder / "games";
    writeExecutable(mine / "vornik", "#!/bin/sh\n");
    const struct {
        const char* what;
        bool packageInstalled;
        std::string path;
        std::string said;  // "" for nothing
    } cases[] = {
        {"no package", false, mine.string() + ":" + games.string(), ""},
        {"this one first", true, mine.string() + ":" + games.string(),
         "vornik starts this one, ~/.local/bin/vornik, first on your PATH"},
        {"the package's first", true, games.string() + ":" + mine.string(),
         "and vornik starts it, first on your PATH; this one is ~/.local/bin/vornik"},
        {"neither on the PATH", true, "/nowhere", "is installed too; this one is ~/.local/bin/vornik."},
    };
    for (const auto& c : cases) {
        fs::remove_all(games);
        if (c.packageInstalled) writeExecutable(games / "vornik", "#!/bin/sh\n");
        const ChildResult note = installHelper(
            "PATH=$VORNIK_TEST_PATH vornik_package_note \"$HOME/.local\" \"$VORNIK_TEST_GAMES/vornik\"",
            {{"HOME", (folder / "home").string()},
             {"VORNIK_TEST_PATH", c.path},
             {"VORNIK_TEST_GAMES", games.string()}});
        EXPECT_EQ(note.exitCode, 0) << c.what << ": " << note.errors;
        if (c.said.empty()) {
            EXPECT_EQ(note.output, "") << c.what;
            continue;
        }
        EXPECT_EQ(linesOf(note.output).size(), 1u) << c.what << ": one line\n" << note.output;
        EXPECT_NE(note.output.find(c.said), std::string::npos) << c.what << ":\n" << note.output;
    }
}

}  // namespace
