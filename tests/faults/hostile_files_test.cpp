// What is not the program's in the device folder (links out of it, pipes), a limit on file sizes,
// and scripts that are no files: nothing outside the folder changes, and every start ends.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <ostream>

#include <algorithm>
#include <functional>

#include "board_on_screen.h"
#include "folder_contents.h"
#include "program_run.h"
#include "random_games.h"
#include "startup/exit_codes.h"
#include "support/case_names.h"

namespace faults_test {
namespace {

using namespace app_test;

// Long enough for any start under the sanitizers; a start that waits on a pipe never ends.
constexpr int BOUND_SECONDS = 30;
const std::vector<int> MISS_OF_THREE = {0, 0, 1};  // a repeated colour: never a secret without repeats

struct Hostile {
    const char* name;
    // Puts the hostile entry in the device folder; `outside` is a folder of the user's.
    std::function<void(const Device& device, const std::filesystem::path& outside)> place;
    const char* saying;  // what the one line on standard error says; "" for none
};

void PrintTo(const Hostile& c, std::ostream* out) {
    *out << c.name;
}

void link(const std::filesystem::path& target, const std::filesystem::path& at) {
    std::filesystem::create_directories(at.parent_path());
    std::filesystem::create_symlink(target, at);
}

void pipeAt(const std::filesystem::path& at) {
    std::filesystem::create_directories(at.parent_path());
    ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
}

class HostileEntry : public testing::TestWithParam<Hostile> {};

TEST_P(HostileEntry, IsNeitherFollowedNorWaitedOnAndTheGamePlays) {
    Device device;
    testing_support::TempDir outside;
    // The user's own files: a saved game of theirs, settings of theirs, notes, a pipe.
    testing_support::writeFile(outside / "Vornik.dta", savedGameBytes(oneScoredRow()));
    device.writeSettings(4, 8, 0);
    testing_support::writeFile(outside / "user.reg", testing_support::readFile(device.hivePath()));
    std::filesystem::remove(device.hivePath());
    testing_support::writeFile(outside / "notes.txt", "the user's notes\n");
    ASSERT_EQ(::mkfifo((outside / "pipe").c_str(), 0600), 0);
    GetParam().place(device, outside.path());
    const auto outsideBefore = contentsOf(outside.path());
    const auto placed = contentsOf(device.root());

    Script script;
    script.fillRow(0, MISS_OF_THREE, 6).validateButton().snapshot(device.shotFile("played.png"));
    const auto result = testing_support::runChild({VORNIK_EXECUTABLE},
                                                  {{"VORNIK_DISPLAY", "headless"},
                                                   {"VORNIK_SCRIPT",
                                                    [&] {
                                                        testing_support::writeFile(device.shotFile("run.script"),
                                                                                   script.text());
                                                        return device.shotFile("run.script").string();
                                                    }()},
                                                   {"VORNIK_DEVICE_DIR", device.root().string()}},
                                                  BOUND_SECONDS);

    ASSERT_FALSE(result.timedOut) << "the start waited on something";
    ASSERT_TRUE(endedCleanly(result));
    const std::string saying = GetParam().saying;
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), saying.empty() ? 0 : 1) << result.errors;
    EXPECT_NE(result.errors.find(saying), std::string::npos) << result.errors;
    EXPECT_EQ(contentsOf(outside.path()), outsideBefore) << "nothing outside the device folder changed";
    // A new game of the defaults was played: nothing of the user's files was taken for the device's.
    const ppc::Surface played = device.shot("played.png");
    EXPECT_EQ(pegsAt(played, rowTop(0), 3), "001");
    EXPECT_EQ(rowMarkerAt(played), 1);
    // What was placed is still there as it was, unless set aside under another name.
    const auto after = contentsOf(device.root());
    for (const auto& [name, what] : placed) {
        if (what.rfind("(link", 0) != 0 && what != "(pipe)") continue;
        const auto kept = after.find(name);
        const auto setAside = after.find(name + ".bad");
        EXPECT_TRUE((kept != after.end() && kept->second == what) ||
                    (setAside != after.end() && setAside->second == what))
            << name << " was " << what;
    }
}

const std::string HIVE_SET_ASIDE = "user.reg cannot be read (it is not a regular file); it is set aside as";

INSTANTIATE_TEST_SUITE_P(
    InTheDeviceFolder, HostileEntry,
    testing::Values(
        Hostile{"SavedGameLinkedToAFileOutside",
                [](const Device& d, const std::filesystem::path& o) { link(o / "Vornik.dta", d.savedGamePath()); }, ""},
        Hostile{"SavedGameLinkedToNotes",
                [](const Device& d, const std::filesystem::path& o) { link(o / "notes.txt", d.savedGamePath()); }, ""},
        Hostile{"SavedGameAPipe", [](const Device& d, const std::filesystem::path&) { pipeAt(d.savedGamePath()); }, ""},
        Hostile{"SavedGameLinkedToAPipe",
                [](const Device& d, const std::filesystem::path& o) { link(o / "pipe", d.savedGamePath()); }, ""},
        Hostile{"SavedGameLinkedToADevice",
                [](const Device& d, const std::filesystem::path&) { link("/dev/zero", d.savedGamePath()); }, ""},
        Hostile{"HiveLinkedToAFileOutside",
                [](const Device& d, const std::filesystem::path& o) { link(o / "user.reg", d.hivePath()); },
                HIVE_SET_ASIDE.c_str()},
        Hostile{"HiveAPipe", [](const Device& d, const std::filesystem::path&) { pipeAt(d.hivePath()); },
                HIVE_SET_ASIDE.c_str()},
        Hostile{"HiveLinkedToAPipe",
                [](const Device& d, const std::filesystem::path& o) { link(o / "pipe", d.hivePath()); },
                HIVE_SET_ASIDE.c_str()},
        Hostile{"HiveLinkedToADevice",
                [](const Device& d, const std::filesystem::path&) { link("/dev/zero", d.hivePath()); },
                HIVE_SET_ASIDE.c_str()},
        Hostile{"ProgramFolderLinkedOutside",
                [](const Device& d, const std::filesystem::path& o) {
                    std::filesystem::create_directories(d.root() / "Program Files");
                    link(o, d.savedGamePath().parent_path());
                },
                "\"Program Files/Vornik\" in it is a symbolic link, not a folder"},
        Hostile{"ProgramFilesLinkedOutside",
                [](const Device& d, const std::filesystem::path& o) {
                    std::filesystem::create_directories(o / "Vornik");
                    link(o, d.root() / "Program Files");
                },
                "\"Program Files\" in it is a symbolic link, not a folder"}),
    testing_support::namedBy(&Hostile::name));

// A folder or a pipe at the name a file is written under before it takes its place stops no save:
// the game and the settings are written, what stood there stays, and one line says what it was.
TEST(InTheWayOfASave, AFolderOrAPipeAtAnAsideNameStopsNoSave) {
    // clang-format off
    const struct {
        const char* name;
        const char* at;  // below the device folder
        bool folder;
    } cases[] = {
        {"a folder in the way of the saved game", "Program Files/Vornik/.vornik-new-Vornik.dta", true},
        {"a pipe in the way of the saved game",   "Program Files/Vornik/.vornik-new-Vornik.dta", false},
        {"a folder in the way of user.reg",       "user.reg.tmp",                                true},
        {"a pipe in the way of user.reg",         "user.reg.tmp",                                false},
    };
    // clang-format on
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Device device;
        device.writeSavedGame(oneScoredRow());
        device.writeSettings(3, 6, 1);
        const std::filesystem::path inTheWay = device.root() / test.at;
        if (test.folder) std::filesystem::create_directories(inTheWay / "the user's");
        else pipeAt(inTheWay);
        const auto result = device.run(
            Script().fillRow(1, MISS_OF_THREE, 6).validateButton().menuCommand("Options").type("8").press("ok"));
        ASSERT_TRUE(endedCleanly(result));
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_NE(result.errors.find("\"" + inTheWay.string() + "\" is a " + (test.folder ? "folder" : "pipe")),
                  std::string::npos)
            << result.errors;
        SavedGame played = oneScoredRow();
        played.rows.push_back(scored({0, 0, 1}, played.secret));
        EXPECT_EQ(testing_support::readFile(device.savedGamePath()), savedGameBytes(played));
        EXPECT_EQ(device.setting("NBCouleurs"), 8u);
        EXPECT_EQ(std::filesystem::symlink_status(inTheWay).type(),
                  test.folder ? std::filesystem::file_type::directory : std::filesystem::file_type::fifo);
        for (const auto& [name, what] : contentsOf(device.savedGamePath().parent_path())) {
            EXPECT_TRUE(name == "Vornik.dta" || name.rfind(".vornik-new-Vornik.dta", 0) == 0) << name << " left aside";
        }
    }
}

// A limit on the size of files (ulimit -f 0) fails every write that would grow a file: the
// program goes on to its end, and what was saved before stays whole.
TEST(FileSizeLimit, FailsTheWritesAndLeavesTheSavedGameAndSettingsAsTheyWere) {
    Device device;
    device.writeSavedGame(oneScoredRow());
    device.writeSettings(3, 6, 1);
    const std::string game = testing_support::readFile(device.savedGamePath());
    const std::string hive = testing_support::readFile(device.hivePath());
    Script script;
    script.fillRow(1, MISS_OF_THREE, 6).validateButton().menuCommand("Options").type("8").press("ok");
    testing_support::writeFile(device.shotFile("run.script"), script.text());
    const auto result = testing_support::runChild({"/bin/sh", "-c", "ulimit -f 0 && exec \"$0\"", VORNIK_EXECUTABLE},
                                                  {{"VORNIK_DISPLAY", "headless"},
                                                   {"VORNIK_SCRIPT", device.shotFile("run.script").string()},
                                                   {"VORNIK_DEVICE_DIR", device.root().string()}},
                                                  BOUND_SECONDS);
    ASSERT_TRUE(endedCleanly(result)) << "no SIGXFSZ";
    EXPECT_EQ(result.errors, "") << "a write that fails is silent, as on a full device";
    EXPECT_EQ(testing_support::readFile(device.savedGamePath()), game);
    EXPECT_EQ(testing_support::readFile(device.hivePath()), hive);
    EXPECT_EQ(contentsOf(device.root() / "Program Files" / "Vornik").size(), 1u) << "nothing left aside";
}

// A script that is no regular file is refused before anything runs, without reading it.
TEST(ScriptThatIsNoFile, EndsTheStartAtOnceWithTheScriptErrorStatus) {
    testing_support::TempDir folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    for (const std::string& script : {std::string("/dev/zero"), folder.path().string(), (folder / "pipe").string()}) {
        SCOPED_TRACE(script);
        const auto device = folder / "device";
        const auto result = testing_support::runChild(
            {VORNIK_EXECUTABLE},
            {{"VORNIK_DISPLAY", "headless"}, {"VORNIK_SCRIPT", script}, {"VORNIK_DEVICE_DIR", device.string()}},
            BOUND_SECONDS);
        ASSERT_FALSE(result.timedOut) << "the script was read without end, or waited on";
        EXPECT_TRUE(endedCleanly(result, ppc::startup::kExitScriptFailed));
        EXPECT_EQ(result.errors, "vornik: cannot read the script \"" + script + "\": it is not a regular file\n");
        EXPECT_FALSE(std::filesystem::exists(device)) << "nothing ran";
    }
}

// The most memory (resident, in bytes) that a run of the program on `script` took.
long peakMemoryOf(const Device& device, const std::string& script) {
    testing_support::writeFile(device.shotFile("peak.script"), script);
    std::vector<std::string> environment = testing_support::childEnvironment(
        {{"VORNIK_DISPLAY", "headless"},
         {"VORNIK_SCRIPT", device.shotFile("peak.script").string()},
         {"VORNIK_DEVICE_DIR", device.root().string()}});
    std::vector<std::string> arguments = {VORNIK_EXECUTABLE};
    const std::vector<char*> envp = testing_support::execArray(environment);
    const std::vector<char*> argv = testing_support::execArray(arguments);
    const pid_t child = ::fork();
    if (child == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        ::dup2(nowhere, STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (child < 0) return -1;
    int status = 0;
    rusage used{};
    if (::wait4(child, &status, 0, &used) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return used.ru_maxrss * 1024L;
}

// A script at its 16 MiB limit costs a few times its size at most: it is read as it runs, never held
// as millions of commands at once. Its first command closes; a run of a tiny script is the base.
TEST(ScriptAtTheLimit, CostsAFewTimesItsSizeAtMost) {
    constexpr std::size_t LIMIT = std::size_t{16} << 20;
    const std::string line = "close\n";
    std::string large;
    large.reserve(LIMIT);
    while (large.size() + line.size() <= LIMIT) large += line;
    Device device;
    const long base = peakMemoryOf(device, line);
    const long atTheLimit = peakMemoryOf(device, large);
    ASSERT_GT(base, 0);
    ASSERT_GT(atTheLimit, 0);
    EXPECT_LT(atTheLimit - base, static_cast<long>(4 * LIMIT))
        << "base " << base / 1024 << " KiB, at the limit " << atTheLimit / 1024 << " KiB";
}

}  // namespace
}  // namespace faults_test
