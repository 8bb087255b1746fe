// The player's vornik in its window on a private X server, played with the mouse and photographed.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/surface.h"
#include "support/background_process.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace e2e {

// The window shows each screen pixel as a block of kScale x kScale window pixels.
constexpr int kScale = 2;

// The player's build (scripts/play's, which scripts/test makes) and the program in it.
std::filesystem::path playerBuild();
std::filesystem::path playerExecutable();
// Fails, saying how to make it, when the player's vornik is not there.
testing::AssertionResult playerExecutableIsThere();

// What a screen shows: "" when it is what is awaited, otherwise what is there instead.
using ScreenCheck = std::function<std::string(const ppc::Surface&)>;

class DesktopWindow {
public:
    // Starts the player's vornik in the window backend, on a private X server, with `deviceRoot`
    // as its device folder.
    explicit DesktopWindow(const std::filesystem::path& deviceRoot);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Success once the program's window is mapped.
    testing::AssertionResult open();
    // A left click on the window pixels that show screen pixel `at`.
    testing::AssertionResult click(POINT at);
    // One key pressed and released on the keyboard, as xdotool names it ("Up", "Return"), with
    // the pointer over the window so that the window has the keyboard.
    testing::AssertionResult pressKey(const std::string& name);
    // Screenshots of the window until `check` finds what it awaits, for 20 seconds at most.
    testing::AssertionResult waitUntil(const ScreenCheck& check, const std::string& awaited);
    // The screen in the last screenshot, one pixel for each block of the window.
    const ppc::Surface& screen() const { return screen_; }

    // The window manager's close request (WM_DELETE_WINDOW), as the window's close button sends it.
    testing::AssertionResult pressCloseButton();
    void sendSignal(int signalNumber);
    // Ends the X server under the program.
    void loseDisplay();
    // The program's end (it is killed after `timeoutSeconds`).
    testing_support::ChildResult waitForExit(int timeoutSeconds = 30);

private:
    // The window's pixels brought back to the screen's: false, with why, unless every block is of
    // one colour (a whole-factor nearest-neighbour scaling).
    bool takeScreenshot(std::string* problem);
    testing_support::ChildResult helper(const std::vector<std::string>& arguments) const;

    std::optional<testing_support::XvfbServer> xvfb_;
    testing_support::TempDir folder_;
    std::unique_ptr<testing_support::BackgroundProcess> program_;
    std::string windowId_;
    ppc::Surface screen_;
};

}  // namespace e2e
