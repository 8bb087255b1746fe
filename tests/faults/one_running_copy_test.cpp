// Two starts on one device folder: the second runs nothing and writes nothing, and no game is lost.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "folder_contents.h"
#include "program_run.h"
#include "random_games.h"
#include "signalled_run.h"
#include "startup/exit_codes.h"
#include "support/background_process.h"

namespace faults_test {
namespace {

using namespace app_test;

constexpr int WAIT_SECONDS = 60;
const std::string ALREADY_RUNS = "vornik: Vornik already runs on the device folder \"";

// A game to resume, and the rows that a run validates in it: guesses with a repeated colour,
// which never find a secret without repeats.
SavedGame base() {
    return oneScoredRow();
}

Script validating(const std::vector<std::vector<int>>& rows, std::size_t firstRow) {
    Script script;
    for (std::size_t k = 0; k < rows.size(); ++k)
        script.fillRow(static_cast<int>(firstRow + k), rows[k], 6).validateButton();
    return script;
}

SavedGame withRows(SavedGame game, const std::vector<std::vector<int>>& rows) {
    for (const auto& row : rows) game.rows.push_back(scored({row.begin(), row.end()}, game.secret));
    return game;
}

// The game in the file, as its bytes, once it is seen to be a whole game.
std::string savedBytes(const Device& device) {
    const std::string bytes = testing_support::readFile(device.savedGamePath());
    EXPECT_TRUE(storedGameOf(bytes)) << "a whole game is saved";
    return bytes;
}

bool saysAlreadyRuns(const testing_support::ChildResult& result) {
    return result.errors.rfind(ALREADY_RUNS, 0) == 0 &&
           std::count(result.errors.begin(), result.errors.end(), '\n') == 1;
}

TEST(OneRunningCopy, ASecondStartRunsNothingWritesNothingAndSaysSoInOneLine) {
    Device device;
    device.writeSavedGame(base());
    device.writeSettings(3, 6, 1);
    Script first;
    first.placePeg(1, 0, 4, 6);
    holdHere(first, device);
    std::map<std::string, std::string> whileHeld;
    testing_support::ChildResult second;
    const auto firstEnd = runHeld(device, first, [&](pid_t) {
        whileHeld = contentsOf(device.root());
        // Everything the second would change if it ran: a new game, other settings, a snapshot.
        Script changes;
        changes.newGameButton().press("Oui").menuCommand("Options").type("8").press("ok");
        changes.snapshot(device.shotFile("second.png"));
        second = device.run(changes);
        EXPECT_EQ(contentsOf(device.root()), whileHeld) << "the second start touched the device folder";
    });
    ASSERT_FALSE(whileHeld.empty()) << "the first run never came to its moment";
    ASSERT_TRUE(endedCleanly(second)) << "the second start ends with 0";
    EXPECT_TRUE(saysAlreadyRuns(second)) << second.errors;
    EXPECT_NE(second.errors.find(device.root().string() + "\"; this start does nothing"), std::string::npos)
        << "headless, the running copy has no window to raise: " << second.errors;
    EXPECT_EQ(second.output, "");
    EXPECT_FALSE(std::filesystem::exists(device.shotFile("second.png"))) << "no command of its script ran";

    ASSERT_TRUE(endedCleanly(firstEnd));
    EXPECT_EQ(firstEnd.errors, "");
    EXPECT_EQ(savedBytes(device), savedGameBytes(base())) << "the first run's game is saved";
    EXPECT_EQ(device.setting("NBCouleurs"), 6u) << "the second's options never came";
}

// Whatever becomes of the lock file while a copy runs, a second start runs nothing beside it; and
// where the folder itself cannot be locked (the fault stands for NFS), the lock file is the lock.
TEST(OneRunningCopy, WhateverBecomesOfTheLockFileASecondStartRunsNothing) {
    const std::string kFolderLockRefused = "FolderLock=50";
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path& lockFile)> change;
        std::string faults;
    } cases[] = {
        {"removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); }, ""},
        {"replaced by a new file",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             testing_support::writeFile(file, "");
         },
         ""},
        {"replaced by a folder",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         },
         ""},
        {"replaced by a pipe",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         ""},
        {"replaced by a link",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             std::filesystem::create_symlink("/dev/null", file);
         },
         ""},
        {"left as it is, on a host that cannot lock the folder", [](const std::filesystem::path&) {},
         kFolderLockRefused},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Device device;
        device.writeSavedGame(base());
        // The program's folder is made by hand here: without a folder lock, its lock file must be too.
        if (!test.faults.empty()) testing_support::writeFile(device.root() / ".vornik-lock", "");
        Script first;
        holdHere(first, device);
        testing_support::ChildResult second;
        std::map<std::string, std::string> beforeTheSecond;
        const auto firstEnd = runHeld(
            device, first,
            [&](pid_t) {
                test.change(device.root() / ".vornik-lock");
                beforeTheSecond = contentsOf(device.root());
                second = device.run(validating({{0, 0, 1}}, 1), test.faults);
                EXPECT_EQ(contentsOf(device.root()), beforeTheSecond) << "the second start touched the device folder";
            },
            test.faults);
        ASSERT_FALSE(beforeTheSecond.empty()) << "the first run never came to its moment";
        EXPECT_TRUE(endedCleanly(second));
        EXPECT_TRUE(saysAlreadyRuns(second)) << second.errors;
        ASSERT_TRUE(endedCleanly(firstEnd));
        EXPECT_EQ(savedBytes(device), savedGameBytes(base())) << "only the first run's game is saved";
    }
}

// Where the folder cannot be locked, a lock file that is not there as the program left it cannot
// tell whether another copy runs: the start says why and runs nothing. The start that installs the
// program makes it.
TEST(OneRunningCopy, WithoutAFolderLockALockFileThatCannotBeHeldRunsNoGame) {
    const std::string kFolderLockRefused = "FolderLock=50";
    Device device;
    device.writeSavedGame(base());
    const std::filesystem::path lockFile = device.root() / ".vornik-lock";
    const struct {
        const char* name;
        std::function<void()> place;
        const char* saying;
    } cases[] = {
        {"missing", [] {}, "its lock file .vornik-lock is missing"},
        {"a folder", [&] { std::filesystem::create_directory(lockFile); },
         "its lock file .vornik-lock is not a regular file"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(lockFile.c_str(), 0600), 0); },
         "its lock file .vornik-lock is not a regular file"},
        {"a link", [&] { std::filesystem::create_symlink("/dev/null", lockFile); },
         "its lock file .vornik-lock is a symbolic link"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::filesystem::remove(lockFile);
        test.place();
        const auto before = contentsOf(device.root());
        const auto refused = device.run(validating({{0, 0, 1}}, 1), kFolderLockRefused);
        EXPECT_TRUE(endedCleanly(refused, ppc::startup::kExitNoLock));
        EXPECT_EQ(std::count(refused.errors.begin(), refused.errors.end(), '\n'), 1) << refused.errors;
        EXPECT_NE(refused.errors.find(test.saying), std::string::npos) << refused.errors;
        EXPECT_EQ(contentsOf(device.root()), before) << "nothing ran";
    }
    std::filesystem::remove(lockFile);
    testing_support::writeFile(lockFile, "");
    const auto lockedByItsFile = device.run(validating({{0, 0, 1}}, 1), kFolderLockRefused);
    ASSERT_TRUE(endedCleanly(lockedByItsFile));
    EXPECT_EQ(lockedByItsFile.errors, "");
    EXPECT_EQ(savedBytes(device), savedGameBytes(withRows(base(), {{0, 0, 1}})));

    Device fresh;
    const auto installed = fresh.run(Script(), kFolderLockRefused);
    ASSERT_TRUE(endedCleanly(installed));
    EXPECT_EQ(installed.errors, "");
    EXPECT_TRUE(std::filesystem::is_regular_file(fresh.root() / ".vornik-lock"));
}

// A second start goes to the display that the running copy recorded only when it is its own
// DISPLAY, never to a server named by the file alone, and gives up on one that never answers. The
// test holds the folder as a running copy does, its record naming a "server" of the test's own: a
// socket that takes connections and never answers.
TEST(OneRunningCopy, ASecondStartReachesOnlyItsOwnDisplayAndGivesUpOnOneThatNeverAnswers) {
    Device device;
    device.writeSavedGame(base());
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);
    ASSERT_GT(port, 6000) << "an X display is a TCP port above 6000";
    const std::string display = "127.0.0.1:" + std::to_string(port - 6000);

    const int folder = ::open(device.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(folder, LOCK_EX | LOCK_NB), 0);
    const int record = ::open((device.root() / ".vornik-lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(record, LOCK_EX | LOCK_NB), 0);
    const std::string line = "x11 " + display + " 4194305\n";
    ASSERT_EQ(::pwrite(record, line.data(), line.size(), 0), static_cast<ssize_t>(line.size()));

    // clang-format off
    const struct {
        const char* name;
        std::string ownDisplay;
        bool reached;
    } cases[] = {
        {"another display than the recorded one",     ":77",   false},
        {"no display",                                "",      false},
        {"the recorded display, which never answers", display, true},
    };
    // clang-format on
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto before = contentsOf(device.root());
        const auto second = device.run(validating({{0, 0, 1}}, 1), "", {}, {{"DISPLAY", test.ownDisplay}});
        ASSERT_TRUE(endedCleanly(second)) << "the second start ends";
        EXPECT_TRUE(saysAlreadyRuns(second)) << second.errors;
        EXPECT_NE(second.errors.find("this start does nothing"), std::string::npos) << second.errors;
        EXPECT_EQ(contentsOf(device.root()), before);
        pollfd waiting{listener, POLLIN, 0};
        EXPECT_EQ(::poll(&waiting, 1, 0) == 1, test.reached) << "a connection to the recorded server";
        if (waiting.revents & POLLIN) ::close(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
    }
    ::close(record);
    ::close(folder);
    ::close(listener);
}

TEST(OneRunningCopy, TheLockGoesWithTheProcessHoweverItEnds) {
    Device device;
    device.writeSavedGame(base());
    Script first;
    holdHere(first, device);
    const auto killed = runHeld(device, first, [](pid_t program) { ::kill(program, SIGKILL); });
    EXPECT_EQ(killed.signal, SIGKILL);
    const auto next = device.run(validating({{0, 0, 1}}, 1));
    ASSERT_TRUE(endedCleanly(next));
    EXPECT_EQ(next.errors, "") << "the start after a killed one runs as any other";
    EXPECT_EQ(savedBytes(device), savedGameBytes(withRows(base(), {{0, 0, 1}})));
}

// Two programs started together, again and again: the one that takes the folder first plays and
// saves its game whole; the other runs nothing. Whichever takes it is held at the start of its
// script (a snapshot to a pipe nobody reads yet) until the other has ended, so that the two always
// meet, however slow the machine.
TEST(OneRunningCopy, TwoStartsAtOnceNeverMixOrLoseTheirGames) {
    const std::vector<std::vector<int>> rowsOfA = {{0, 0, 1}};
    const std::vector<std::vector<int>> rowsOfB = {{2, 2, 3}, {4, 4, 1}};
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        Device device;
        device.writeSavedGame(base());
        const std::filesystem::path hold = device.shotFile("hold.pipe");
        ASSERT_EQ(::mkfifo(hold.c_str(), 0600), 0);
        const auto start = [&](const std::vector<std::vector<int>>& rows, const std::string& name) {
            Script script;
            script.snapshot(hold.string());
            const std::filesystem::path file = device.shotFile(name);
            testing_support::writeFile(file, script.text() + validating(rows, 1).text());
            return std::make_unique<testing_support::BackgroundProcess>(
                std::vector<std::string>{VORNIK_EXECUTABLE},
                std::map<std::string, std::string>{{"VORNIK_DISPLAY", "headless"},
                                                   {"VORNIK_SCRIPT", file.string()},
                                                   {"VORNIK_DEVICE_DIR", device.root().string()}});
        };
        auto a = start(rowsOfA, "a.script");
        auto b = start(rowsOfB, "b.script");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(WAIT_SECONDS);
        while (stillRunning(a->pid()) && stillRunning(b->pid()) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The one still running is held on the pipe: let it go on.
        readPipe(hold, stillRunning(a->pid()) ? a->pid() : b->pid());
        const auto endOfA = a->wait(WAIT_SECONDS);
        const auto endOfB = b->wait(WAIT_SECONDS);
        ASSERT_TRUE(endedCleanly(endOfA));
        ASSERT_TRUE(endedCleanly(endOfB));
        ASSERT_NE(saysAlreadyRuns(endOfA), saysAlreadyRuns(endOfB)) << endOfA.errors << endOfB.errors;
        const SavedGame played = withRows(base(), saysAlreadyRuns(endOfB) ? rowsOfA : rowsOfB);
        EXPECT_EQ(savedBytes(device), savedGameBytes(played));
        EXPECT_EQ((saysAlreadyRuns(endOfB) ? endOfA : endOfB).errors, "");
    }
}

TEST(OneRunningCopy, ALockFileThatIsNoFileIsNoReasonNotToRun) {
    Device device;
    device.writeSavedGame(base());
    testing_support::TempDir outside;
    testing_support::writeFile(outside / "mine.txt", "the user's own");
    std::filesystem::create_symlink(outside / "mine.txt", device.root() / ".vornik-lock");
    const auto result = device.run(validating({{0, 0, 1}}, 1));
    ASSERT_TRUE(endedCleanly(result));
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(testing_support::readFile(outside / "mine.txt"), "the user's own");
    EXPECT_TRUE(std::filesystem::is_symlink(device.root() / ".vornik-lock"));
    EXPECT_EQ(savedBytes(device), savedGameBytes(withRows(base(), {{0, 0, 1}})));
}

}  // namespace
}  // namespace faults_test
