// The X11 window on a private X server: what it shows, and how the mouse, keys and close reach it.
// Sources: the layer's own: its screen and backends, which no call of the device describes.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "window_fixture.h"

namespace window_test {
namespace {

using WindowBackend = WindowTest;

// The second picture: the first with the green block, and never the pixel drawn unmarked.
std::vector<ScreenPixel> secondPicture() {
    std::vector<ScreenPixel> expected = kFirstPicture;
    expected.push_back({pictures::kGreenLeft, pictures::kGreenTop, pictures::kGreen});
    expected.push_back({pictures::kGreenRight - 1, pictures::kGreenBottom - 1, pictures::kGreen});
    expected.push_back({pictures::kGreenRight, pictures::kGreenBottom - 1, pictures::kBackground});
    expected.push_back({pictures::kUnmarkedX, pictures::kUnmarkedY, pictures::kBackground});
    return expected;
}

std::string mapsOf(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    return std::string((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
}

TEST_F(WindowBackend, ShowsTheScreenScaledByAWholeFactor) {
    startChild(1);
    const ppc::Surface image = screenshot();
    EXPECT_EQ(image.width, 240 * kScale);
    EXPECT_EQ(image.height, 320 * kScale);
    expectPixels(image, kFirstPicture);
}

// Scaled by RENDER from the server's copy, uploaded through shared memory or not, or scaled by the
// client: the same pictures, first shown, then changed, then exposed again.
TEST_F(WindowBackend, ShowsTheSamePicturesWhateverTheServerOffers) {
    struct Server {
        const char* what;
        std::string screen;
        std::vector<std::string> arguments;
        int tolerance;
    };
    // clang-format off
    const Server servers[] = {
        {"without MIT-SHM",                 "800x700x24", {"-extension", "MIT-SHM"}, 0},
        {"without RENDER",                  "800x700x24", {"-extension", "RENDER"},  0},
        {"in 16-bit colour",                "800x700x16", {},                        8},
        {"in 16-bit colour without RENDER", "800x700x16", {"-extension", "RENDER"},  8},
    };
    // clang-format on
    for (const Server& server : servers) {
        SCOPED_TRACE(server.what);
        ASSERT_NO_FATAL_FAILURE(useServer(server.screen, server.arguments));
        ASSERT_NO_FATAL_FAILURE(startChild(1));
        expectPixels(screenshot(), kFirstPicture, {}, server.tolerance);
        focusTheWindow();
        xdotool({"key", "Return"});
        EXPECT_EQ(lines(2), (std::vector<std::string>{"key 13", "presented"}));
        expectPixels(screenshot(), secondPicture(), {}, server.tolerance);
        xdotool({"windowunmap", "--sync", windowId_});
        xdotool({"windowmap", "--sync", windowId_});
        ppc::Surface image;
        for (int attempt = 0; attempt < 100; ++attempt) {
            image = screenshot();
            if (near(image.at(2 * pictures::kGreenLeft, 2 * pictures::kGreenTop), pictures::kGreen, server.tolerance))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        expectPixels(image, secondPicture(), {}, server.tolerance);
        child_->sendSignal(SIGTERM);
        EXPECT_EQ(lines(1), std::vector<std::string>{"close"});
        expectExitAfterLastClose();
    }
}

// Where the server cannot attach the program's memory (here: the program in an IPC namespace of
// its own, as in a container), the uploads go the plain way.
TEST_F(WindowBackend, UploadsThroughSharedMemoryOrWithoutWhenTheServerCannotAttachIt) {
    const ChildResult unshared = testing_support::runChild({onPath("unshare"), "--ipc", "true"});
    if (unshared.exitCode != 0) {
        ASSERT_NE(geteuid(), 0u) << "unshare --ipc fails as root: " << unshared.errors;
        GTEST_SKIP() << "no IPC namespace of its own for the program: " << unshared.errors;
    }
    for (const bool ownNamespace : {false, true}) {
        SCOPED_TRACE(ownNamespace ? "in its own IPC namespace" : "beside the server");
        ASSERT_NO_FATAL_FAILURE(startChild(
            1, ownNamespace ? std::vector<std::string>{onPath("unshare"), "--ipc"} : std::vector<std::string>{}));
        expectPixels(screenshot(), kFirstPicture);
        focusTheWindow();
        xdotool({"key", "Return"});
        EXPECT_EQ(lines(2), (std::vector<std::string>{"key 13", "presented"}));
        expectPixels(screenshot(), secondPicture());
        // Set up once the first frame is shown; the refused memory is let go.
        EXPECT_EQ(mapsOf(child_->pid()).find("/SYSV") != std::string::npos, !ownNamespace);
        child_->sendSignal(SIGTERM);
        EXPECT_EQ(lines(1), std::vector<std::string>{"close"});
        expectExitAfterLastClose();
    }
}

TEST_F(WindowBackend, PresentsTheChangedAreaOnly) {
    startChild(1);
    focusTheWindow();
    xdotool({"key", "Return"});
    EXPECT_EQ(lines(2), (std::vector<std::string>{"key 13", "presented"}));
    expectPixels(screenshot(), secondPicture());
}

TEST_F(WindowBackend, RepaintsTheWholeScreenWhenExposed) {
    startChild(1);
    xdotool({"windowunmap", "--sync", windowId_});
    xdotool({"windowmap", "--sync", windowId_});
    // The repaint comes from the child's own loop: look until it is there.
    ppc::Surface image;
    for (int attempt = 0; attempt < 100; ++attempt) {
        image = screenshot();
        if (pixelAt(image, 2 * pictures::kRedLeft, 2 * pictures::kRedTop) == pixelName(pictures::kRed)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    expectPixels(image, kFirstPicture);
}

TEST_F(WindowBackend, ClicksArriveAtTheScreenPixelUnderThem) {
    startChild(1);
    struct Click {
        int windowX, windowY;
        std::string screenPixel;
    };
    const std::vector<Click> clicks = {{0, 0, "0 0"}, {61, 81, "30 40"}, {201, 400, "100 200"}, {479, 639, "239 319"}};
    for (const Click& click : clicks) {
        xdotool({"mousemove", "--window", windowId_, std::to_string(click.windowX), std::to_string(click.windowY),
                 "click", "1"});
        EXPECT_EQ(lines(2), (std::vector<std::string>{"down " + click.screenPixel, "up " + click.screenPixel}))
            << "a move without the button is no input";
    }
    xdotool({"mousemove", "--window", windowId_, "20", "20", "mousedown", "1", "mousemove", "--window", windowId_, "40",
             "61", "mouseup", "1"});
    EXPECT_EQ(lines(3), (std::vector<std::string>{"down 10 10", "move 20 30", "up 20 30"}));
}

TEST_F(WindowBackend, KeysAndTypedTextArriveAsTheDevicesKeysAndCharacters) {
    startChild(1);
    focusTheWindow();
    xdotool({"key", "Escape", "Tab", "shift+Tab", "BackSpace", "Up", "Down", "Left", "Right", "KP_Enter", "F5"});
    xdotool({"type", "a;Z"});
    EXPECT_EQ(lines(12), (std::vector<std::string>{"key 27", "key 9", "key 9 shift", "key 8", "key 38", "key 40",
                                                   "key 37", "key 39", "key 13", "presented", "key 65", "char 003B"}));
    EXPECT_EQ(lines(1), std::vector<std::string>{"key 90 shift"}) << "a capital is its letter's key with Shift";
}

// Digits and letters, with Ctrl or not, come as keys alone, no character after them; F11 is the
// window's own.
TEST_F(WindowBackend, HomeEndDigitsAndLettersArriveAsKeysAlone) {
    startChild(1);
    focusTheWindow();
    xdotool({"key", "Home", "End", "0", "5", "9", "F11", "F11", "ctrl+n", "ctrl+shift+z", "ctrl+Home", "ctrl+semicolon",
             "shift+End"});
    xdotool({"key", "--clearmodifiers", "KP_0", "KP_7"});
    xdotool({"key", "eacute", "1", "b"});
    EXPECT_EQ(lines(13), (std::vector<std::string>{"key 36", "key 35", "key 48", "key 53", "key 57", "key 78 ctrl",
                                                   "key 90 shift ctrl", "key 36 ctrl", "key 35 shift", "key 48",
                                                   "key 55", "char 00E9", "key 49"}));
    xdotool({"type", "b"});
    EXPECT_EQ(lines(2), (std::vector<std::string>{"key 66", "key 66"})) << "nothing else came between";
}

TEST_F(WindowBackend, TheCloseButtonIsAClose) {
    startChild(1);
    const ChildResult sent = helper({"close", "Vornik"});
    ASSERT_EQ(sent.exitCode, 0) << sent.errors;
    EXPECT_EQ(lines(1), std::vector<std::string>{"close"});
    expectExitAfterLastClose();
}

TEST_F(WindowBackend, EachCloseSignalIsOneClose) {
    startChild(3);
    for (const int signalNumber : {SIGTERM, SIGTERM, SIGHUP}) {
        child_->sendSignal(signalNumber);
        EXPECT_EQ(lines(1), std::vector<std::string>{"close"}) << "signal " << signalNumber;
    }
    expectExitAfterLastClose();
}

TEST_F(WindowBackend, SigintIsAClose) {
    startChild(1);
    child_->sendSignal(SIGINT);
    EXPECT_EQ(lines(1), std::vector<std::string>{"close"});
    expectExitAfterLastClose();
}

TEST_F(WindowBackend, LoadsNeitherOpenGLNorSdl) {
    startChild(1);
    const std::string mapped = mapsOf(child_->pid());
    ASSERT_FALSE(mapped.empty());
    for (const char* library : {"libGL", "libEGL", "libGLX", "libvulkan", "libSDL2"}) {
        EXPECT_EQ(mapped.find(library), std::string::npos) << library << " is loaded";
    }
}

// What the kernel says of a process's threads: how often they have been switched out so far
// (voluntary_ctxt_switches and nonvoluntary_ctxt_switches), and how many are running or waiting for a
// processor now (state R).
struct ThreadsState {
    long switches = 0;
    int running = 0;
};

ThreadsState threadsStateOf(pid_t pid) {
    ThreadsState state;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            const std::string name = line.substr(0, line.find(':'));
            const std::string value = line.substr(name.size() + 1);
            if (name == "State" && value.find('R') != std::string::npos) ++state.running;
            if (name == "voluntary_ctxt_switches" || name == "nonvoluntary_ctxt_switches")
                state.switches += std::stol(value);
        }
    }
    return state;
}

// Idle, the child sleeps until the server or a signal wakes it, whatever the machine's speed: over
// a second its threads wake at most twice and are found running in at most two looks of twenty. A
// wait with a timeout of a third of a second or less wakes more often; a busy wait is found running.
TEST_F(WindowBackend, SleepsWithoutWakingUpWhileIdle) {
    startChild(1);
    // The start's last steps (shared memory, the first expose) may still be under way on a busy
    // machine: a fifth of a second without a switch, or ten tries, ends them.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const long switches = threadsStateOf(child_->pid()).switches;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (threadsStateOf(child_->pid()).switches == switches) break;
    }
    const ThreadsState before = threadsStateOf(child_->pid());
    int looksFindingItRunning = 0;
    for (int look = 0; look < 20; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (threadsStateOf(child_->pid()).running > 0) ++looksFindingItRunning;
    }
    const long wakeUps = threadsStateOf(child_->pid()).switches - before.switches;
    EXPECT_LE(looksFindingItRunning, 2) << "of 20 looks";
    EXPECT_LE(wakeUps, 2);
}

// Neither X nor a way for SDL to show a window: the game must not run where nobody sees it.
TEST(WindowBackendWithoutDisplay, SaysSoInOneLine) {
    const ChildResult result = testing_support::runChild(
        {WINDOW_CHILD, "2", "1"},
        {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"XDG_RUNTIME_DIR", ""}}, 30);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.errors.rfind("vornik: cannot open a window on the display: DISPLAY is not set, and SDL2 ", 0), 0u)
        << result.errors;
    EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << result.errors;
}

// Without an X server the window comes from SDL2, loaded only then; here its offscreen driver,
// which it takes only when named, stands for a Wayland desktop.
TEST(WindowBackendWithoutDisplay, FallsBackOnSdlLoadedThen) {
    BackgroundProcess child({WINDOW_CHILD, "2", "1"}, {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "offscreen"}});
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.readLine(), "ready ") << child.errors();
    EXPECT_NE(mapsOf(child.pid()).find("libSDL2-2.0.so.0"), std::string::npos);
    child.sendSignal(SIGTERM);
    EXPECT_EQ(child.readLine(), "close");
    EXPECT_EQ(child.wait().exitCode, 0) << child.errors();
}

}  // namespace
}  // namespace window_test
