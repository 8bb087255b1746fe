// SIGKILL aimed at the save: whenever the program dies, the saved game is the older one or the newer one, whole.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "folder_contents.h"
#include "program_run.h"
#include "random_games.h"
#include "support/background_process.h"

namespace faults_test {
namespace {

using namespace app_test;

constexpr int KILLS = 16;
constexpr int WAIT_MILLISECONDS = 60000;
// Past this delay after the save's first step, the save is over on any machine the tests meet.
constexpr int LATEST_MICROSECONDS = 20000;

// The first change in a folder: a file made, written, renamed or removed there.
class FolderWatch {
public:
    explicit FolderWatch(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        if (fd_ >= 0) ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_DELETE);
    }
    ~FolderWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool watching() const { return fd_ >= 0; }
    bool waitForChange(int milliseconds) const {
        pollfd wanted{fd_, POLLIN, 0};
        return ::poll(&wanted, 1, milliseconds) == 1;
    }

private:
    int fd_;
};

TEST(KilledDuringTheSave, TheSavedGameIsAlwaysTheOlderOrTheNewerOneWhole) {
    const SavedGame older = oneScoredRow();
    SavedGame newer = older;
    newer.rows.push_back(scored({0, 0, 1}, older.secret));
    Script script;
    script.fillRow(1, {0, 0, 1}, 6).validateButton();
    std::mt19937 random(13);
    std::uniform_int_distribution<int> delay(0, LATEST_MICROSECONDS);
    int keptOlder = 0;
    int madeNewer = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Device device;
        device.writeSavedGame(older);
        testing_support::writeFile(device.shotFile("run.script"), script.text());
        const FolderWatch watch(device.savedGamePath().parent_path());
        ASSERT_TRUE(watch.watching());
        testing_support::BackgroundProcess program({VORNIK_EXECUTABLE},
                                                   {{"VORNIK_DISPLAY", "headless"},
                                                    {"VORNIK_SCRIPT", device.shotFile("run.script").string()},
                                                    {"VORNIK_DEVICE_DIR", device.root().string()}});
        ASSERT_TRUE(program.started());
        // Half at the save's first step, half anywhere through it or just after.
        ASSERT_TRUE(watch.waitForChange(WAIT_MILLISECONDS)) << "the program never saved";
        if (kill % 2 == 1) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        program.sendSignal(SIGKILL);
        program.wait();

        const std::string bytes = testing_support::readFile(device.savedGamePath());
        if (bytes == savedGameBytes(older)) ++keptOlder;
        else if (bytes == savedGameBytes(newer)) ++madeNewer;
        else ADD_FAILURE() << "the saved game is neither whole: " << bytes.size() << " bytes";
        if (kill + 1 < KILLS) continue;

        // What the kill left aside is no trouble to the next start, which saves as usual.
        ASSERT_TRUE(endedCleanly(device.run(Script())));
        EXPECT_EQ(testing_support::readFile(device.savedGamePath()), bytes);
        EXPECT_EQ(contentsOf(device.savedGamePath().parent_path()).size(), 1u) << "nothing left aside";
    }
    std::printf("%d kills: the older game kept %d times, the newer one saved %d times\n", KILLS, keptOlder, madeNewer);
}

}  // namespace
}  // namespace faults_test
