// The command line of the installed program: --help and --version alone are answered and touch
// nothing; any other command line starts the game as if there were none.
// Sources: the layer's own: its start-up, settings and exit codes, which no call of the device describes.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "startup/command_line.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildResult;

// Every path under `folder`, from it.
std::set<std::string> contentsOf(const fs::path& folder) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        paths.insert(fs::relative(entry.path(), folder).string());
    return paths;
}

enum class Outcome {
    Version,      // the version line, nothing created, nothing opened
    FrenchUsage,  // the usage text, the same way
    EnglishUsage,
    Played,  // the game started, on its device folder, as with no command line
};

// What the usage says in both languages: the keys, the device folder, what a player may set, the
// manual; and what it leaves to the developers' pages (the test settings, the headless screen).
const std::vector<std::string> kUsageInEither = {"Ctrl+N",
                                                 "Ctrl+Q",
                                                 "F11",
                                                 "$VORNIK_DEVICE_DIR",
                                                 "$XDG_DATA_HOME/vornik",
                                                 "~/.local/share/vornik",
                                                 "VORNIK_DEVICE_DIR=",
                                                 "VORNIK_SCALE=1..16",
                                                 "VORNIK_DISPLAY=window|sdl",
                                                 "LANGUAGE=en",
                                                 "LANGUAGE=fr",
                                                 "man vornik"};
const std::vector<std::string> kUsageNever = {"VORNIK_SCRIPT", "VORNIK_FONT", "VORNIK_FAIL", "headless"};
const std::vector<std::string> kFrenchWords = {
    "Utilisation : vornik",        "Gauche, Droite", "Début, Fin", "Haut, Bas", "1 à 9", "Entrée",
    "H                 suggestion"};
// The English usage names the English game's commands, and the French ones beside them.
const std::vector<std::string> kEnglishWords = {"Usage: vornik",
                                                "Left, Right",
                                                "Home, End",
                                                "Up, Down",
                                                "1 to 9",
                                                "Enter",
                                                "New game",
                                                "Nouvelle partie",
                                                "Quit",
                                                "Quitter",
                                                "H                 hint"};

struct CommandLineCase {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> settings;
    Outcome outcome;
};

struct Seen {
    ChildResult end;
    std::set<std::string> before, after;  // the folder's contents
    std::string shot;                     // the screen's snapshot, for a game
};

// Runs vornik as a player would, its home, data and device folders and its working folder in a
// fresh folder, without any display; a game that starts is headless and closed at once.
Seen run(const CommandLineCase& c) {
    testing_support::TempDir folder;
    for (const char* made : {"home", "data", "here"}) fs::create_directories(folder / made);
    std::map<std::string, std::string> environment = {{"HOME", (folder / "home").string()},
                                                      {"XDG_DATA_HOME", (folder / "data").string()},
                                                      {"VORNIK_DEVICE_DIR", (folder / "device").string()},
                                                      {"DISPLAY", ""},
                                                      {"WAYLAND_DISPLAY", ""},
                                                      {"VORNIK_DISPLAY", ""},
                                                      {"VORNIK_SCRIPT", ""},
                                                      {"LC_ALL", ""},
                                                      {"LC_MESSAGES", ""},
                                                      {"LANG", ""},
                                                      {"LANGUAGE", ""}};
    if (c.outcome == Outcome::Played) {
        testing_support::writeFile(folder / "script.txt", "snapshot " + (folder / "shot.png").string() + "\n");
        environment["VORNIK_DISPLAY"] = "headless";
        environment["VORNIK_SCRIPT"] = (folder / "script.txt").string();
    }
    for (const auto& [name, value] : c.settings) environment[name] = value;

    Seen result;
    result.before = contentsOf(folder.path());
    std::vector<std::string> arguments = {VORNIK_EXECUTABLE};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    result.end = testing_support::runChild(arguments, environment, 60, folder / "here");
    result.after = contentsOf(folder.path());
    if (fs::exists(folder / "shot.png")) result.shot = testing_support::readFile(folder / "shot.png");
    return result;
}

// A build from a git checkout says so, with the commit it was built from (and whether the tree
// held changes then); only a distribution's package says the version alone.
std::string expectedVersionLine() {
    const ChildResult commit = testing_support::runChild(
        {"/usr/bin/env", "git", "-C", SOURCE_DIR, "rev-parse", "--short=12", "HEAD"});
    if (commit.exitCode != 0) return "vornik " VORNIK_VERSION " (local build)\n";
    const ChildResult changes = testing_support::runChild(
        {"/usr/bin/env", "git", "-C", SOURCE_DIR, "status", "--porcelain", "--untracked-files=no"});
    std::string hash = commit.output.substr(0, commit.output.find('\n'));
    return "vornik " VORNIK_VERSION " (built from " + hash + (changes.output.empty() ? "" : ", with local changes") +
           ")\n";
}

TEST(HelpAndVersion, OnlyEitherAloneIsAnsweredAndTouchesNothing) {
    const std::map<std::string, std::string> english = {{"LANG", "en_GB.UTF-8"}};
    // clang-format off
    const CommandLineCase cases[] = {
        {{"--version"},           {},                                                     Outcome::Version},
        {{"--version"},           english,                                                Outcome::Version},
        {{"--help"},              {},                                                     Outcome::FrenchUsage},
        {{"--help"},              english,                                                Outcome::EnglishUsage},
        {{"--help"},              {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}},             Outcome::FrenchUsage},
        {{"--help"},              {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "en"}},            Outcome::EnglishUsage},
        {{"--help"},              {{"LANG", "de_DE.UTF-8"}},                              Outcome::EnglishUsage},
        {{"--help"},              {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:fr"}},       Outcome::FrenchUsage},
        // The layer's settings are not read: settings it would refuse do not matter.
        {{"--help"},              {{"VORNIK_SCALE", "0"}, {"VORNIK_DISPLAY", "nowhere"}}, Outcome::FrenchUsage},
        {{"--version"},           {{"VORNIK_SCRIPT", "/nonexistent/script"}},             Outcome::Version},
        // Anything else reaches the program, which ignores it.
        {{},                      {},                                                     Outcome::Played},
        {{"--help", "extra"},     {},                                                     Outcome::Played},
        {{"--version", "--help"}, {},                                                     Outcome::Played},
        {{"-h"},                  {},                                                     Outcome::Played},
        {{"--versions"},          {},                                                     Outcome::Played},
        {{"--HELP"},              {},                                                     Outcome::Played},
        {{"help"},                {},                                                     Outcome::Played},
        {{""},                    {},                                                     Outcome::Played},
    };
    // clang-format on
    std::string plainGame;  // the screen with no command line
    for (const CommandLineCase& c : cases) {
        std::string line = "vornik";
        for (const std::string& argument : c.arguments) line += " '" + argument + "'";
        const Seen result = run(c);
        EXPECT_EQ(result.end.exitCode, 0) << line << "\n" << result.end.errors;
        EXPECT_EQ(result.end.errors, "") << line;
        const std::string& output = result.end.output;
        switch (c.outcome) {
            case Outcome::Version: EXPECT_EQ(output, expectedVersionLine()) << line; break;
            case Outcome::FrenchUsage:
            case Outcome::EnglishUsage: {
                std::vector<std::string> words = c.outcome == Outcome::FrenchUsage ? kFrenchWords : kEnglishWords;
                words.insert(words.end(), kUsageInEither.begin(), kUsageInEither.end());
                for (const std::string& word : words)
                    EXPECT_NE(output.find(word), std::string::npos) << line << ": no \"" << word << "\" in\n" << output;
                for (const std::string& word : kUsageNever)
                    EXPECT_EQ(output.find(word), std::string::npos) << line << ": \"" << word << "\" in\n" << output;
                break;
            }
            case Outcome::Played:
                EXPECT_EQ(output, "") << line;
                EXPECT_TRUE(result.after.count("device/user.reg")) << line << " did not start the game";
                if (plainGame.empty()) plainGame = result.shot;
                EXPECT_FALSE(result.shot.empty()) << line;
                EXPECT_EQ(result.shot, plainGame) << line << " shows another screen than no command line";
                break;
        }
        if (c.outcome != Outcome::Played) {
            EXPECT_EQ(result.after, result.before) << line << " created something";
        }
    }
}

TEST(HelpAndVersion, AnAnswerThatCannotBeWrittenIsAFailure) {
    // As `vornik --help > /dev/full` gives: one line on standard error, and not 0.
    testing_support::TempDir folder;
    for (const char* argument : {"--help", "--version"}) {
        const ChildResult end = testing_support::runChild(
            {"/bin/sh", "-c", "exec \"$0\" \"$1\" >/dev/full", VORNIK_EXECUTABLE, argument},
            {{"VORNIK_DEVICE_DIR", (folder / "device").string()}});
        EXPECT_EQ(end.exitCode, ppc::startup::kExitOutputFailed) << argument;
        EXPECT_EQ(end.errors.rfind("vornik: ", 0), 0u) << end.errors;
        EXPECT_EQ(std::count(end.errors.begin(), end.errors.end(), '\n'), 1) << end.errors;
        EXPECT_FALSE(fs::exists(folder / "device")) << argument;
    }
}

}  // namespace
