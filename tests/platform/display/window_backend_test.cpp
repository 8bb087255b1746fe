// The window backend on a private X server: what it shows, and how the mouse, keys and close reach it.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "support/background_process.h"
#include "support/png_file.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "window_pictures.h"

namespace {

using testing_support::BackgroundProcess;
using testing_support::ChildResult;
using testing_support::pixelAt;
using testing_support::pixelName;
namespace pictures = window_pictures;

constexpr int kScale = 2;

std::string onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return program;
}

class WindowBackend : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(xvfb_.running()) << xvfb_.error(); }

    std::map<std::string, std::string> environment() const { return {{"DISPLAY", xvfb_.display()}}; }

    // The child with its picture presented and its window mapped.
    void startChild(int closesToExit) {
        child_ = std::make_unique<BackgroundProcess>(
            std::vector<std::string>{WINDOW_CHILD, std::to_string(kScale), std::to_string(closesToExit)},
            environment());
        ASSERT_TRUE(child_->started());
        ASSERT_EQ(child_->readLine(), "ready") << child_->errors();
        const ChildResult found = helper({"find-window", "Vornik"});
        ASSERT_EQ(found.exitCode, 0) << found.errors;
        windowId_ = found.output.substr(0, found.output.find('\n'));
    }

    ChildResult helper(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), X11_HELPER);
        return testing_support::runChild(arguments, environment(), 30);
    }

    void xdotool(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), onPath("xdotool"));
        const ChildResult result = testing_support::runChild(arguments, environment(), 30);
        ASSERT_EQ(result.exitCode, 0) << result.errors;
    }

    ppc::Surface screenshot() const {
        const ChildResult shot = helper({"screenshot", "Vornik", (folder_ / "window.png").string()});
        ppc::Surface image;
        EXPECT_EQ(shot.exitCode, 0) << shot.errors;
        EXPECT_TRUE(testing_support::readPng(folder_ / "window.png", &image));
        return image;
    }

    std::vector<std::string> lines(std::size_t count) const {
        std::vector<std::string> read;
        while (read.size() < count) {
            const std::optional<std::string> line = child_->readLine();
            if (!line) break;
            read.push_back(*line);
        }
        return read;
    }

    void expectExitAfterLastClose() const {
        const ChildResult end = child_->wait();
        EXPECT_EQ(end.exitCode, 0) << end.errors;
        EXPECT_EQ(end.output, "");
    }

    testing_support::XvfbServer xvfb_;
    testing_support::TempDir folder_;
    std::unique_ptr<BackgroundProcess> child_;
    std::string windowId_;
};

// Window pixels that show screen pixel (x, y) at scale 2.
struct ScaledPixel {
    int windowX, windowY;
    std::uint32_t colour;
};

const std::vector<ScaledPixel> kFirstPicture = {
    {2 * pictures::kRedLeft, 2 * pictures::kRedTop, pictures::kRed},
    {2 * pictures::kRedRight - 1, 2 * pictures::kRedBottom - 1, pictures::kRed},
    {2 * pictures::kRedLeft - 1, 2 * pictures::kRedTop, pictures::kBackground},
    {2 * pictures::kRedLeft, 2 * pictures::kRedTop - 1, pictures::kBackground},
    {2 * pictures::kRedRight, 2 * pictures::kRedBottom - 1, pictures::kBackground},
    {2 * pictures::kRedRight - 1, 2 * pictures::kRedBottom, pictures::kBackground},
    {478, 638, pictures::kBlue},
    {479, 639, pictures::kBlue},
    {477, 639, pictures::kBackground},
    {0, 0, pictures::kBackground},
};

void expectPixels(const ppc::Surface& image, const std::vector<ScaledPixel>& expected) {
    for (const ScaledPixel& pixel : expected) {
        EXPECT_EQ(pixelAt(image, pixel.windowX, pixel.windowY), pixelName(pixel.colour))
            << "at window (" << pixel.windowX << ", " << pixel.windowY << ")";
    }
}

TEST_F(WindowBackend, ShowsTheScreenScaledByAWholeFactor) {
    startChild(1);
    const ppc::Surface image = screenshot();
    EXPECT_EQ(image.width, 240 * kScale);
    EXPECT_EQ(image.height, 320 * kScale);
    expectPixels(image, kFirstPicture);
}

TEST_F(WindowBackend, PresentsTheChangedAreaOnly) {
    startChild(1);
    xdotool({"mousemove", "--window", windowId_, "5", "5"});
    xdotool({"windowfocus", "--sync", windowId_});
    xdotool({"key", "Return"});
    EXPECT_EQ(lines(2), (std::vector<std::string>{"key 13", "presented"}));
    std::vector<ScaledPixel> expected = kFirstPicture;
    expected.push_back({2 * pictures::kGreenLeft, 2 * pictures::kGreenTop, pictures::kGreen});
    expected.push_back({2 * pictures::kGreenRight - 1, 2 * pictures::kGreenBottom - 1, pictures::kGreen});
    expected.push_back({2 * pictures::kGreenRight, 2 * pictures::kGreenBottom - 1, pictures::kBackground});
    expected.push_back({2 * pictures::kUnmarkedX, 2 * pictures::kUnmarkedY, pictures::kBackground});
    expectPixels(screenshot(), expected);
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
    const std::vector<Click> clicks = {
        {0, 0, "0 0"}, {61, 81, "30 40"}, {201, 400, "100 200"}, {479, 639, "239 319"}};
    for (const Click& click : clicks) {
        xdotool({"mousemove", "--window", windowId_, std::to_string(click.windowX), std::to_string(click.windowY),
                 "click", "1"});
        EXPECT_EQ(lines(2), (std::vector<std::string>{"down " + click.screenPixel, "up " + click.screenPixel}))
            << "a move without the button is no input";
    }
    xdotool({"mousemove", "--window", windowId_, "20", "20", "mousedown", "1", "mousemove", "--window", windowId_,
             "40", "61", "mouseup", "1"});
    EXPECT_EQ(lines(3), (std::vector<std::string>{"down 10 10", "move 20 30", "up 20 30"}));
}

TEST_F(WindowBackend, KeysAndTypedTextArriveAsTheDevicesKeysAndCharacters) {
    startChild(1);
    xdotool({"mousemove", "--window", windowId_, "5", "5"});
    xdotool({"windowfocus", "--sync", windowId_});
    xdotool({"key", "Escape", "Tab", "shift+Tab", "BackSpace", "Up", "Down", "Left", "Right", "KP_Enter", "F5"});
    xdotool({"type", "aZ"});
    EXPECT_EQ(lines(12), (std::vector<std::string>{"key 27", "key 9", "key 9 shift", "key 8", "key 38", "key 40",
                                                   "key 37", "key 39", "key 13", "presented", "char 0061",
                                                   "char 005A"}));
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

TEST_F(WindowBackend, LoadsNoOpenGL) {
    startChild(1);
    std::ifstream maps("/proc/" + std::to_string(child_->pid()) + "/maps");
    std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(mapped.empty());
    for (const char* library : {"libGL", "libEGL", "libGLX", "libvulkan"}) {
        EXPECT_EQ(mapped.find(library), std::string::npos) << library << " is loaded";
    }
}

// Reports only: CPU use is the machine's business, but a busy wait shows here at once.
TEST_F(WindowBackend, ReportsTheCpuUsedWhileIdle) {
    startChild(1);
    const auto cpuTicks = [this] {
        std::ifstream stat("/proc/" + std::to_string(child_->pid()) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        long ticks = 0;
        for (int index = 3; fields >> field && index <= 15; ++index) {
            if (index >= 14) ticks += std::stol(field);  // utime and stime
        }
        return ticks;
    };
    const long before = cpuTicks();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long used = cpuTicks() - before;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    RecordProperty("idle_cpu_ticks_over_2s", static_cast<int>(used));
    std::printf("idle window: %ld clock ticks of CPU over 2 s (%ld ticks a second)\n", used, ticksPerSecond);
}

// SDL would fall back on a window nobody sees; the game must not run there.
TEST(WindowBackendWithoutDisplay, SaysSoInOneLine) {
    const ChildResult result = testing_support::runChild(
        {WINDOW_CHILD, "2", "1"},
        {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"XDG_RUNTIME_DIR", ""}}, 30);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.errors.rfind("vornik: cannot open a window on the display: ", 0), 0u) << result.errors;
    EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << result.errors;
}

}  // namespace
