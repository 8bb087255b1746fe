// The window child on a private X server, driven with xdotool and looked at with vornik_x11_helper.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/background_process.h"
#include "support/png_file.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "window_pictures.h"

namespace window_test {

using testing_support::BackgroundProcess;
using testing_support::ChildResult;
using testing_support::pixelAt;
using testing_support::pixelName;
namespace pictures = window_pictures;

// The scale the child opens its window at.
constexpr int kScale = 2;
constexpr std::uint32_t kMargin = 0x303030;

inline std::string onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return program;
}

// Where the screen stands in the window: its factor and top-left corner.
struct Placement {
    int factor = kScale;
    int left = 0;
    int top = 0;
};

// Window pixels that show screen pixel (x, y) at a placement, with the colour they must have.
struct ScreenPixel {
    int x, y;
    std::uint32_t colour;
};

// The first picture's edges, at every scale.
// clang-format off
inline const std::vector<ScreenPixel> kFirstPicture = {
    {pictures::kRedLeft,      pictures::kRedTop,        pictures::kRed},
    {pictures::kRedRight - 1, pictures::kRedBottom - 1, pictures::kRed},
    {pictures::kRedLeft - 1,  pictures::kRedTop,        pictures::kBackground},
    {pictures::kRedLeft,      pictures::kRedTop - 1,    pictures::kBackground},
    {pictures::kRedRight,     pictures::kRedBottom - 1, pictures::kBackground},
    {pictures::kRedRight - 1, pictures::kRedBottom,     pictures::kBackground},
    {239,                     319,                      pictures::kBlue},
    {238,                     319,                      pictures::kBackground},
    {0,                       0,                        pictures::kBackground},
};
// clang-format on

class WindowTest : public testing::Test {
protected:
    // The X server of the test (by default 800x700x24 with every extension); call before the rest.
    void useServer(const std::string& screen, const std::vector<std::string>& arguments = {}) {
        xvfb_.emplace(screen, arguments);
        ASSERT_TRUE(xvfb_->running()) << xvfb_->error();
    }
    const testing_support::XvfbServer& server() {
        if (!xvfb_) useServer("800x700x24");
        return *xvfb_;
    }
    // Ends the X server under the child.
    void stopServer() { xvfb_.reset(); }

    std::map<std::string, std::string> environment() { return {{"DISPLAY", server().display()}}; }

    // The child, through `wrapper` if any, with its picture presented and its window mapped, at
    // `scale` (0: the largest that fits its monitor's work area).
    void startChild(int closesToExit, const std::vector<std::string>& wrapper = {}, int scale = kScale) {
        std::vector<std::string> command = wrapper;
        for (const std::string& word :
             {std::string(WINDOW_CHILD), std::to_string(scale), std::to_string(closesToExit)}) {
            command.push_back(word);
        }
        child_ = std::make_unique<BackgroundProcess>(command, environment());
        ASSERT_TRUE(child_->started());
        const std::optional<std::string> ready = child_->readLine();
        ASSERT_TRUE(ready && ready->rfind("ready ", 0) == 0) << ready.value_or("(nothing)") << child_->errors();
        identity_ = ready->substr(6);
        const ChildResult found = helper({"find-window", "Vornik"});
        ASSERT_EQ(found.exitCode, 0) << found.errors;
        windowId_ = found.output.substr(0, found.output.find('\n'));
    }

    ChildResult helper(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), X11_HELPER);
        return testing_support::runChild(arguments, environment(), 30);
    }

    void xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), onPath("xdotool"));
        const ChildResult result = testing_support::runChild(arguments, environment(), 30);
        ASSERT_EQ(result.exitCode, 0) << result.errors;
    }

    // The keyboard to the child's window, the pointer inside it.
    void focusTheWindow() {
        xdotool({"mousemove", "--window", windowId_, "5", "5"});
        xdotool({"windowfocus", "--sync", windowId_});
    }

    ppc::Surface screenshot() {
        const ChildResult shot = helper({"screenshot", "Vornik", (folder_ / "window.png").string()});
        ppc::Surface image;
        EXPECT_EQ(shot.exitCode, 0) << shot.errors;
        EXPECT_TRUE(testing_support::readPng(folder_ / "window.png", &image));
        return image;
    }

    // The window's place on the root: x, y, width, height.
    std::vector<int> geometry() {
        std::istringstream words(helper({"geometry", "Vornik"}).output);
        std::vector<int> numbers;
        for (int number = 0; words >> number;) numbers.push_back(number);
        return numbers;
    }

    std::vector<std::string> lines(std::size_t count) {
        std::vector<std::string> read;
        while (read.size() < count) {
            const std::optional<std::string> line = child_->readLine();
            if (!line) break;
            read.push_back(*line);
        }
        return read;
    }

    void expectExitAfterLastClose() {
        const ChildResult end = child_->wait();
        EXPECT_EQ(end.exitCode, 0) << end.errors;
        EXPECT_EQ(end.output, "");
    }

    // The corner window pixels of each screen pixel listed have its colour, each channel within
    // `tolerance` (for a server with fewer bits a colour).
    static void expectPixels(const ppc::Surface& image, const std::vector<ScreenPixel>& expected,
                             const Placement& placement = {}, int tolerance = 0) {
        for (const ScreenPixel& pixel : expected) {
            for (const int dy : {0, placement.factor - 1}) {
                for (const int dx : {0, placement.factor - 1}) {
                    const int x = placement.left + pixel.x * placement.factor + dx;
                    const int y = placement.top + pixel.y * placement.factor + dy;
                    EXPECT_TRUE(image.contains(x, y) && near(image.at(x, y), pixel.colour, tolerance))
                        << "screen (" << pixel.x << ", " << pixel.y << ") at window (" << x << ", " << y << ") is "
                        << pixelAt(image, x, y) << ", not " << pixelName(pixel.colour);
                }
            }
        }
    }

    static bool near(std::uint32_t seen, std::uint32_t wanted, int tolerance) {
        for (const int shift : {0, 8, 16}) {
            const int difference = static_cast<int>((seen >> shift) & 0xFF) -
                                   static_cast<int>((wanted >> shift) & 0xFF);
            if (difference > tolerance || difference < -tolerance) return false;
        }
        return true;
    }

    std::optional<testing_support::XvfbServer> xvfb_;
    testing_support::TempDir folder_;
    std::unique_ptr<BackgroundProcess> child_;
    std::string windowId_;
    std::string identity_;
};

}  // namespace window_test
