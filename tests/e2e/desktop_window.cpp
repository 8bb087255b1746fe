// Driving the player's window: xdotool clicks and keys, and vornik_x11_helper shots folded back to 240 x 320.
#include "desktop_window.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/child_process.h"
#include "support/png_file.h"

namespace e2e {

namespace {

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
constexpr auto kWaitLimit = std::chrono::seconds(20);
constexpr auto kBetweenLooks = std::chrono::milliseconds(50);

std::string windowTitle() {
    return "Vornik";
}

}  // namespace

std::filesystem::path playerBuild() {
    return PLAYER_BUILD;
}

std::filesystem::path playerExecutable() {
    return playerBuild() / "vornik";
}

testing::AssertionResult playerExecutableIsThere() {
    if (access(playerExecutable().c_str(), X_OK) == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the player's build has no executable " << playerExecutable()
                                       << ": scripts/test builds it (as scripts/play does) and names its folder "
                                          "with -DVORNIK_PLAYER_BUILD";
}

DesktopWindow::DesktopWindow(const std::filesystem::path& deviceRoot) : xvfb_(std::in_place) {
    if (!xvfb_->running()) return;
    // A fresh device, the window backend at a known scale, and no headless script from the tests'
    // own environment.
    program_ = std::make_unique<testing_support::BackgroundProcess>(
        std::vector<std::string>{playerExecutable().string()},
        std::map<std::string, std::string>{{"DISPLAY", xvfb_->display()},
                                           {"VORNIK_DISPLAY", "window"},
                                           {"VORNIK_SCALE", std::to_string(kScale)},
                                           {"VORNIK_DEVICE_DIR", deviceRoot.string()},
                                           {"VORNIK_SCRIPT", ""},
                                           {"VORNIK_FAIL", ""}});
}

DesktopWindow::~DesktopWindow() {
    // The program goes before its X server.
    program_.reset();
    xvfb_.reset();
}

testing_support::ChildResult DesktopWindow::helper(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command{X11_HELPER};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return testing_support::runChild(command, {{"DISPLAY", xvfb_ ? xvfb_->display() : ""}}, 30);
}

testing::AssertionResult DesktopWindow::open() {
    if (!xvfb_) return testing::AssertionFailure() << "the X server was ended";
    if (!xvfb_->running()) return testing::AssertionFailure() << "no X server: " << xvfb_->error();
    if (!program_ || !program_->started()) return testing::AssertionFailure() << "the program did not start";
    const testing_support::ChildResult found = helper({"find-window", windowTitle()});
    if (found.exitCode != 0) {
        return testing::AssertionFailure() << "no window titled " << windowTitle() << ": " << found.errors;
    }
    windowId_ = found.output.substr(0, found.output.find('\n'));
    return testing::AssertionSuccess();
}

testing::AssertionResult DesktopWindow::click(POINT at) {
    const std::string x = std::to_string(at.x * kScale + kScale / 2);
    const std::string y = std::to_string(at.y * kScale + kScale / 2);
    if (!xvfb_) return testing::AssertionFailure() << "the X server was ended";
    const testing_support::ChildResult clicked = testing_support::runChild(
        {"/usr/bin/env", "xdotool", "mousemove", "--window", windowId_, x, y, "click", "1"},
        {{"DISPLAY", xvfb_->display()}}, 30);
    if (clicked.exitCode != 0) {
        return testing::AssertionFailure() << "xdotool could not click at screen (" << at.x << ", " << at.y
                                           << "): " << clicked.errors;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult DesktopWindow::pressKey(const std::string& name) {
    if (!xvfb_) return testing::AssertionFailure() << "the X server was ended";
    const testing_support::ChildResult pressed = testing_support::runChild(
        {"/usr/bin/env", "xdotool", "mousemove", "--window", windowId_, "1", "1", "key", name},
        {{"DISPLAY", xvfb_->display()}}, 30);
    if (pressed.exitCode != 0) {
        return testing::AssertionFailure() << "xdotool could not press " << name << ": " << pressed.errors;
    }
    return testing::AssertionSuccess();
}

bool DesktopWindow::takeScreenshot(std::string* problem) {
    const std::filesystem::path file = folder_ / "window.png";
    const testing_support::ChildResult shot = helper({"screenshot", windowTitle(), file.string()});
    ppc::Surface window;
    if (shot.exitCode != 0 || !testing_support::readPng(file, &window)) {
        *problem = "no screenshot: " + shot.errors;
        return false;
    }
    if (window.width != kScreenWidth * kScale || window.height != kScreenHeight * kScale) {
        *problem = "the window is " + std::to_string(window.width) + " x " + std::to_string(window.height);
        return false;
    }
    ppc::Surface screen(kScreenWidth, kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const std::uint32_t pixel = window.at(x * kScale, y * kScale);
            for (int dy = 0; dy < kScale; ++dy) {
                for (int dx = 0; dx < kScale; ++dx) {
                    if (window.at(x * kScale + dx, y * kScale + dy) == pixel) continue;
                    *problem = "the window pixels of screen pixel (" + std::to_string(x) + ", " +
                               std::to_string(y) + ") differ";
                    return false;
                }
            }
            screen.at(x, y) = pixel;
        }
    }
    screen_ = std::move(screen);
    return true;
}

testing::AssertionResult DesktopWindow::waitUntil(const ScreenCheck& check, const std::string& awaited) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    std::string seen;
    for (;;) {
        std::string problem;
        if (takeScreenshot(&problem)) {
            seen = check(screen_);
            if (seen.empty()) return testing::AssertionSuccess();
        } else {
            seen = problem;
        }
        if (std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(kBetweenLooks);
    }
    return testing::AssertionFailure() << "the window never showed " << awaited << "; it showed: " << seen;
}

testing::AssertionResult DesktopWindow::pressCloseButton() {
    const testing_support::ChildResult sent = helper({"close", windowTitle()});
    if (sent.exitCode != 0) return testing::AssertionFailure() << "no close request sent: " << sent.errors;
    return testing::AssertionSuccess();
}

void DesktopWindow::sendSignal(int signalNumber) {
    if (program_) program_->sendSignal(signalNumber);
}

void DesktopWindow::loseDisplay() {
    xvfb_.reset();
}

testing_support::ChildResult DesktopWindow::waitForExit(int timeoutSeconds) {
    if (!program_) return {};
    return program_->wait(timeoutSeconds);
}

}  // namespace e2e
