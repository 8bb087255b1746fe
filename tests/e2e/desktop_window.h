// The player's vornik in its window on a private X server, played with the mouse and photographed.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/surface.h"
#include "support/background_process.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace e2e {

// The window opens showing each screen pixel as a block of kScale x kScale window pixels.
constexpr int kScale = 2;
// What the X11 window shows around the screen when it is larger than the screen's blocks.
constexpr std::uint32_t kMarginColour = 0x303030;

// The player's build (scripts/play's, which scripts/test makes) and the program in it.
std::filesystem::path playerBuild();
std::filesystem::path playerExecutable();
// Fails, saying how to make it, when the player's vornik is not there.
testing::AssertionResult playerExecutableIsThere();

// What a screen shows: "" when it is what is awaited, otherwise what is there instead.
using ScreenCheck = std::function<std::string(const ppc::Surface&)>;

class DesktopWindow {
public:
    // Starts the player's vornik in the window backend (VORNIK_DISPLAY `backend`), on a private X
    // server of 800 x 700, with `deviceRoot` as its device folder and `locale` for the locale
    // variables (by default none: French).
    explicit DesktopWindow(const std::filesystem::path& deviceRoot,
                           const std::map<std::string, std::string>& locale = {},
                           const std::string& backend = "window");
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Success once the program's window is mapped.
    testing::AssertionResult open();
    // A left click on the window pixels that show screen pixel `at`.
    testing::AssertionResult click(POINT at);
    // One key pressed and released on the keyboard, as xdotool names it ("Up", "Return", "F11"),
    // with the pointer over the window so that the window has the keyboard.
    testing::AssertionResult pressKey(const std::string& name);
    // The window at the root's corner, at this size; the screen is then shown at the largest whole
    // factor that fits, centred. The next screenshots expect that size.
    testing::AssertionResult resize(int width, int height);
    // The size the next screenshots expect (after full screen, say).
    void expectSize(int width, int height);
    // Screenshots of the window until `check` finds what it awaits, for 20 seconds at most.
    testing::AssertionResult waitUntil(const ScreenCheck& check, const std::string& awaited);
    // The screen in the last screenshot, one pixel for each block of the window, and the window's
    // own pixels, margin included.
    const ppc::Surface& screen() const { return screen_; }
    const ppc::Surface& window() const { return window_; }
    // What a desktop reads of the window (vornik_x11_helper properties).
    std::string properties() const;

    // Maps another program's window over the program's; false when it could not.
    testing::AssertionResult coverWithAnotherWindow();
    // True when the program's window is above that other window.
    bool isAboveTheCover() const;
    // The player's vornik started again, on the same X server and device folder, to its end.
    testing_support::ChildResult startAgain() const;

    // The window manager's close request (WM_DELETE_WINDOW), as the window's close button sends it.
    testing::AssertionResult pressCloseButton();
    void sendSignal(int signalNumber);
    // Ends the X server under the program.
    void loseDisplay();
    // Stops the X server where it is, as one that no longer answers, and lets it go on.
    void stopDisplay();
    void resumeDisplay();
    // Closes the reading end of the program's standard error, as a log reader that ends does.
    void stopReadingErrors();
    // The program's end (it is killed after `timeoutSeconds`).
    testing_support::ChildResult waitForExit(int timeoutSeconds = 30);

private:
    // The window's pixels brought back to the screen's: false, with why, unless every block is of
    // one colour (a whole-factor nearest-neighbour scaling).
    bool takeScreenshot(std::string* problem);
    testing_support::ChildResult helper(const std::vector<std::string>& arguments) const;
    testing_support::ChildResult xdotool(const std::vector<std::string>& arguments) const;

    std::optional<testing_support::XvfbServer> xvfb_;
    testing_support::TempDir folder_;
    std::map<std::string, std::string> environment_;
    std::unique_ptr<testing_support::BackgroundProcess> program_;
    std::unique_ptr<testing_support::BackgroundProcess> cover_;
    std::string windowId_;
    std::string coverId_;
    int width_ = 240 * kScale;
    int height_ = 320 * kScale;
    ppc::Surface screen_;
    ppc::Surface window_;
};

}  // namespace e2e
