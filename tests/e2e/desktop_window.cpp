// Driving the player's window: xdotool clicks and keys, and vornik_x11_helper shots folded back to 240 x 320.
#include "desktop_window.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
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

// The largest whole factor at which the screen fits a window, and its corner there, centred.
struct Placement {
    int factor, left, top;
};

Placement placementIn(int width, int height) {
    const int factor = std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
    return {factor, std::max(0, (width - kScreenWidth * factor) / 2),
            std::max(0, (height - kScreenHeight * factor) / 2)};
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

DesktopWindow::DesktopWindow(const std::filesystem::path& deviceRoot, const std::map<std::string, std::string>& locale,
                             const std::string& backend)
    : xvfb_(std::in_place) {
    if (!xvfb_->running()) return;
    // A fresh device, the window backend at a known scale, and no headless script from the tests'
    // own environment.
    environment_ = locale;
    environment_.insert({{"DISPLAY", xvfb_->display()},
                         {"VORNIK_DISPLAY", backend},
                         {"VORNIK_SCALE", std::to_string(kScale)},
                         {"VORNIK_DEVICE_DIR", deviceRoot.string()},
                         {"VORNIK_SCRIPT", ""},
                         {"VORNIK_FAIL", ""}});
    program_ = std::make_unique<testing_support::BackgroundProcess>(
        std::vector<std::string>{playerExecutable().string()}, environment_);
}

DesktopWindow::~DesktopWindow() {
    // The programs go before their X server.
    cover_.reset();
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

testing_support::ChildResult DesktopWindow::xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command{"/usr/bin/env", "xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return testing_support::runChild(command, {{"DISPLAY", xvfb_ ? xvfb_->display() : ""}}, 30);
}

testing::AssertionResult DesktopWindow::click(POINT at) {
    const Placement placement = placementIn(width_, height_);
    const std::string x = std::to_string(placement.left + at.x * placement.factor + placement.factor / 2);
    const std::string y = std::to_string(placement.top + at.y * placement.factor + placement.factor / 2);
    if (!xvfb_) return testing::AssertionFailure() << "the X server was ended";
    const testing_support::ChildResult clicked = xdotool({"mousemove", "--window", windowId_, x, y, "click", "1"});
    if (clicked.exitCode != 0) {
        return testing::AssertionFailure()
               << "xdotool could not click at screen (" << at.x << ", " << at.y << "): " << clicked.errors;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult DesktopWindow::pressKey(const std::string& name) {
    if (!xvfb_) return testing::AssertionFailure() << "the X server was ended";
    const testing_support::ChildResult pressed = xdotool({"mousemove", "--window", windowId_, "1", "1", "key", name});
    if (pressed.exitCode != 0) {
        return testing::AssertionFailure() << "xdotool could not press " << name << ": " << pressed.errors;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult DesktopWindow::resize(int width, int height) {
    if (!xvfb_) return testing::AssertionFailure() << "the X server was ended";
    for (const std::vector<std::string>& step :
         {std::vector<std::string>{"windowmove", "--sync", windowId_, "0", "0"},
          {"windowsize", "--sync", windowId_, std::to_string(width), std::to_string(height)}}) {
        const testing_support::ChildResult done = xdotool(step);
        if (done.exitCode != 0) return testing::AssertionFailure() << "xdotool " << step.front() << ": " << done.errors;
    }
    expectSize(width, height);
    return testing::AssertionSuccess();
}

void DesktopWindow::expectSize(int width, int height) {
    width_ = width;
    height_ = height;
}

std::string DesktopWindow::properties() const {
    return helper({"properties", windowTitle()}).output;
}

testing::AssertionResult DesktopWindow::coverWithAnotherWindow() {
    if (!xvfb_) return testing::AssertionFailure() << "the X server was ended";
    cover_ = std::make_unique<testing_support::BackgroundProcess>(
        std::vector<std::string>{X11_HELPER, "cover", "0", "0", "800", "700"},
        std::map<std::string, std::string>{{"DISPLAY", xvfb_->display()}});
    const std::optional<std::string> id = cover_->readLine();
    if (!id) return testing::AssertionFailure() << "no cover: " << cover_->errors();
    coverId_ = *id;
    if (isAboveTheCover()) return testing::AssertionFailure() << "the cover is not above the program's window";
    return testing::AssertionSuccess();
}

bool DesktopWindow::isAboveTheCover() const {
    return helper({"stacking", coverId_, windowId_}).output == coverId_ + "\n" + windowId_ + "\n";
}

testing_support::ChildResult DesktopWindow::startAgain() const {
    return testing_support::runChild({playerExecutable().string()}, environment_, 30);
}

bool DesktopWindow::takeScreenshot(std::string* problem) {
    const std::filesystem::path file = folder_ / "window.png";
    const testing_support::ChildResult shot = helper({"screenshot", windowTitle(), file.string()});
    ppc::Surface window;
    if (shot.exitCode != 0 || !testing_support::readPng(file, &window)) {
        *problem = "no screenshot: " + shot.errors;
        return false;
    }
    if (window.width != width_ || window.height != height_) {
        *problem = "the window is " + std::to_string(window.width) + " x " + std::to_string(window.height);
        return false;
    }
    const Placement placement = placementIn(width_, height_);
    const int scale = placement.factor;
    ppc::Surface screen(kScreenWidth, kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const int left = placement.left + x * scale, top = placement.top + y * scale;
            const std::uint32_t pixel = window.at(left, top);
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    if (window.at(left + dx, top + dy) == pixel) continue;
                    *problem = "the window pixels of screen pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                               ") differ";
                    return false;
                }
            }
            screen.at(x, y) = pixel;
        }
    }
    screen_ = std::move(screen);
    window_ = std::move(window);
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

void DesktopWindow::stopDisplay() {
    if (xvfb_) xvfb_->pause();
}

void DesktopWindow::resumeDisplay() {
    if (xvfb_) xvfb_->resume();
}

void DesktopWindow::stopReadingErrors() {
    if (program_) program_->stopReadingErrors();
}

testing_support::ChildResult DesktopWindow::waitForExit(int timeoutSeconds) {
    if (!program_) return {};
    return program_->wait(timeoutSeconds);
}

}  // namespace e2e
