// The X11 window among other windows: resized, full screen, brought to the front, described, lost.
// Sources: the layer's own: its screen and backends, which no call of the device describes.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "display/display.h"
#include "window_fixture.h"

namespace window_test {
namespace {

// The window's pixels once they show the first picture at `placement` in a window of that size.
testing::AssertionResult showsTheFirstPicture(const ppc::Surface& image, int width, int height,
                                              const Placement& placement) {
    // The size comes first because an image taken before a resize has arrived may still hold the
    // picture, only at the old size.
    if (image.width != width || image.height != height) {
        return testing::AssertionFailure() << "the window is " << image.width << " x " << image.height;
    }
    // A screen pixel covers factor x factor window pixels; this is the top left one of the red
    // block's first pixel, moved by the margins.
    const int x = placement.left + pictures::kRedLeft * placement.factor;
    const int y = placement.top + pictures::kRedTop * placement.factor;
    if (!image.contains(x, y) || image.at(x, y) != pictures::kRed) return testing::AssertionFailure() << "no red there";
    return testing::AssertionSuccess();
}

// Adds resizing, waiting and clicking to the fixture. The helpers address the window by windowId_,
// so the tests start the child first.
class WindowOnTheDesktop : public WindowTest {
protected:
    // Resizes the window at the root's corner and waits for the picture at its new placement.
    ppc::Surface resize(int width, int height, const Placement& placement) {
        // From the corner, a 780 x 990 window still lies wholly on an 800 x 1000 screen; elsewhere
        // part of it could hang over the edge.
        xdotool({"windowmove", "--sync", windowId_, "0", "0"});
        xdotool({"windowsize", "--sync", windowId_, std::to_string(width), std::to_string(height)});
        return waitForPicture(width, height, placement);
    }

    // Redrawing happens in the child, at its own pace, so this looks up to 100 times with 50 ms
    // between, about five seconds plus the time for the screenshots. The last image is returned
    // even when the picture did not come, and the caller goes on.
    ppc::Surface waitForPicture(int width, int height, const Placement& placement) {
        ppc::Surface image;
        for (int attempt = 0; attempt < 100; ++attempt) {
            image = screenshot();
            if (showsTheFirstPicture(image, width, height, placement)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Checked once more outside the loop, so that running out of tries is reported with the
        // reason, either the wrong size or the missing red.
        EXPECT_TRUE(showsTheFirstPicture(image, width, height, placement));
        return image;
    }

    void click(int windowX, int windowY) {
        xdotool({"mousemove", "--window", windowId_, std::to_string(windowX), std::to_string(windowY), "click", "1"});
    }
    // A click on the window pixel that shows screen pixel (x, y) at `placement`.
    void tap(int x, int y, const Placement& placement) {
        // Aims at the middle of the enlarged pixel, away from rounding at its edges: at factor 3
        // with a left margin of 30, x = 100 covers 330 to 332 and the click goes to 331.
        click(placement.left + x * placement.factor + placement.factor / 2,
              placement.top + y * placement.factor + placement.factor / 2);
    }
};

TEST_F(WindowOnTheDesktop, ResizedItDrawsTheScreenAtTheLargestFactorThatFitsCentredAndTapsLandOnIt) {
    // A 990 pixel high window needs a taller screen than 700; the server is chosen before the
    // child starts, as the child connects to it.
    useServer("800x1000x24");
    startChild(1);
    struct Size {
        int width, height;
        Placement placement;
    };
    // Each placement is factor, left, top. For 780 x 990 the factor is the smaller of 780 / 240
    // and 990 / 320, rounded down to 3; the picture is then 720 x 960, leaving margins of 60 / 2 =
    // 30 and 30 / 2 = 15.
    for (const Size& size : {Size{780, 990, {3, 30, 15}}, Size{300, 400, {1, 30, 40}}, Size{700, 660, {2, 110, 10}}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const ppc::Surface image = resize(size.width, size.height, size.placement);
        expectPixels(image, kFirstPicture, size.placement);
        const Placement& at = size.placement;
        // Samples the two outer corners and the pixels just beside the picture: left of it, above
        // it and right of it. For the first size the last one is at x = 30 + 720 = 750.
        for (const auto& [x, y] : {std::pair{0, 0},
                                   {at.left - 1, at.top + 100},
                                   {at.left + 10, at.top - 1},
                                   {size.width - 1, size.height - 1},
                                   {at.left + 240 * at.factor, at.top}}) {
            if (x < 0 || y < 0) continue;
            EXPECT_EQ(pixelAt(image, x, y), pixelName(kMargin)) << "the margin at (" << x << ", " << y << ")";
        }
        tap(100, 200, at);
        EXPECT_EQ(lines(2), (std::vector<std::string>{"down 100 200", "up 100 200"}));
        click(0, 0);  // in the margin: no tap
        tap(239, 319, at);
        // Also proves the margin click silent: had it printed anything, those lines would be read
        // here before the tap on the last screen pixel.
        EXPECT_EQ(lines(2), (std::vector<std::string>{"down 239 319", "up 239 319"}));
    }
}

// At its own scale, the window takes the largest whole factor that fits the work area of its monitor
// (800 x 1000 here: 3), as the current desktop's entry of _NET_WORKAREA gives it.
TEST_F(WindowOnTheDesktop, OpensAtTheLargestFactorThatFitsTheCurrentDesktopsWorkArea) {
    const struct {
        const char* what;
        std::vector<std::string> workArea;  // CURRENT X Y W H...; empty for none
        int factor;
    } cases[] = {
        {"no work area: the monitor", {}, 3},
        {"one desktop", {"-1", "0", "0", "800", "700"}, 2},
        {"desktops alike, none said current", {"-1", "0", "0", "800", "700", "0", "0", "800", "700"}, 2},
        {"the current one of desktops that differ", {"1", "0", "0", "800", "1000", "0", "40", "800", "660"}, 2},
        {"the first of desktops that differ", {"0", "0", "0", "800", "1000", "0", "40", "800", "660"}, 3},
        {"a current desktop beyond the list of desktops alike: not asked",
         {"2", "0", "0", "800", "700", "0", "0", "800", "700"},
         2},
        {"a current desktop beyond the list of desktops that differ: the monitor",
         {"2", "0", "40", "800", "660", "0", "0", "800", "700"},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept from resetting, which would drop the root's properties once the helper goes.
        ASSERT_NO_FATAL_FAILURE(useServer("800x1000x24", {"-noreset"}));
        if (!c.workArea.empty()) {
            std::vector<std::string> arguments{"work-area"};
            arguments.insert(arguments.end(), c.workArea.begin(), c.workArea.end());
            const ChildResult set = helper(arguments);
            ASSERT_EQ(set.exitCode, 0) << set.errors;
        }
        ASSERT_NO_FATAL_FAILURE(startChild(1, {}, 0));
        const std::vector<int> frame = geometry();
        ASSERT_EQ(frame.size(), 4u);
        EXPECT_EQ(frame[2], 240 * c.factor);
        EXPECT_EQ(frame[3], 320 * c.factor);
        child_->sendSignal(SIGTERM);
        EXPECT_EQ(lines(1), std::vector<std::string>{"close"});
        expectExitAfterLastClose();
    }
}

TEST_F(WindowOnTheDesktop, APressInTheMarginIsDroppedAndAPressOnTheScreenIsFollowedAnywhereToItsRelease) {
    startChild(1);
    // 600 x 700 allows factor 2, a picture of 480 x 640, with margins of 120 / 2 and 60 / 2.
    const Placement at{2, 60, 30};
    resize(600, 700, at);
    // Leaves 100 pixels of the root free on both sides, so that the pointer can leave the window
    // to the left and to the right.
    xdotool({"windowmove", "--sync", windowId_, "100", "0"});
    xdotool({"mousemove", "--window", windowId_, "10", "10", "mousedown", "1"});
    xdotool({"mousemove", "--window", windowId_, "200", "200"});
    xdotool({"mouseup", "1"});
    xdotool({"mousemove", "--window", windowId_, "100", "100", "mousedown", "1"});
    // The whole first drag, though it ended over the picture, printed nothing. This press maps to
    // (100 - 60) / 2 = 20 and (100 - 30) / 2 = 35.
    EXPECT_EQ(lines(1), std::vector<std::string>{"down 20 35"}) << "nothing came of the press in the margin";
    xdotool({"mousemove", "750", "650"});  // outside the window, right of it: window (650, 650)
    // While the button is held, positions are clamped to the screen: x would be (650 - 60) / 2 =
    // 295 and becomes 239, y is (650 - 30) / 2 = 310.
    EXPECT_EQ(lines(1), std::vector<std::string>{"move 239 310"});
    xdotool({"mousemove", "--window", windowId_, "30", "20"});  // in the margin, above and left
    EXPECT_EQ(lines(1), std::vector<std::string>{"move 0 0"});
    xdotool({"mousemove", "20", "300"});  // outside, left of it: window (-80, 300)
    EXPECT_EQ(lines(1), std::vector<std::string>{"move 0 135"});
    xdotool({"mouseup", "1"});
    // The release is reported although the pointer is outside the window, at the last clamped
    // position; without it the press would have no end.
    EXPECT_EQ(lines(1), std::vector<std::string>{"up 0 135"});
}

// Under Xvfb no window manager answers: the window takes its monitor's size itself, and gives it back.
TEST_F(WindowOnTheDesktop, F11PutsTheScreenFullScreenAtTheLargestFactorAndBack) {
    startChild(1);
    const std::vector<int> before = geometry();
    // The order is x, y, width, height: (800 - 480) / 2 = 160 and (700 - 640) / 2 = 30.
    ASSERT_EQ(before, (std::vector<int>{160, 30, 480, 640})) << "centred at scale 2 on 800 x 700";
    focusTheWindow();
    xdotool({"key", "F11"});
    // The height decides: 700 / 320 allows only 2, so the picture keeps its size and its place on
    // the monitor, and margins fill the rest.
    const Placement full{2, 160, 30};
    const ppc::Surface image = waitForPicture(800, 700, full);
    EXPECT_EQ(geometry(), (std::vector<int>{0, 0, 800, 700}));
    expectPixels(image, kFirstPicture, full);
    EXPECT_EQ(pixelAt(image, 0, 0), pixelName(kMargin));
    EXPECT_EQ(pixelAt(image, 799, 699), pixelName(kMargin));
    tap(100, 50, full);
    // Reading the tap first shows as well that F11 itself printed no key line.
    EXPECT_EQ(lines(2), (std::vector<std::string>{"down 100 50", "up 100 50"}));
    xdotool({"key", "F11"});
    waitForPicture(480, 640, {});
    EXPECT_EQ(geometry(), before);
}

TEST_F(WindowOnTheDesktop, BringToFrontRaisesTheWindowAboveAnotherAndGivesItTheKeyboard) {
    startChild(1);
    BackgroundProcess cover({X11_HELPER, "cover", "100", "20", "600", "660"}, environment());
    const std::optional<std::string> coverId = cover.readLine();
    ASSERT_TRUE(coverId) << cover.errors();
    xdotool({"windowfocus", "--sync", *coverId});
    EXPECT_EQ(helper({"stacking", windowId_, *coverId}).output, windowId_ + "\n" + *coverId + "\n");

    EXPECT_EQ(identity_, "x11 " + server().display() + " " + windowId_);
    // Only a window on the display of the start that asks is ever reached.
    unsetenv("DISPLAY");
    EXPECT_FALSE(ppc::display::bringToFront(identity_));
    setenv("DISPLAY", server().display().c_str(), 1);
    EXPECT_TRUE(ppc::display::bringToFront(identity_));
    EXPECT_EQ(helper({"stacking", windowId_, *coverId}).output, *coverId + "\n" + windowId_ + "\n");
    EXPECT_EQ(helper({"focus"}).output, windowId_ + "\n");

    for (const std::string& identity :
         {"x11 " + server().display() + " " + *coverId, "x11 " + server().display() + " 4194303999",
          "x11 :4093 " + windowId_, std::string("x11 ") + server().display(), identity_ + " 1",
          "sdl " + server().display() + " " + windowId_, std::string()}) {
        EXPECT_FALSE(ppc::display::bringToFront(identity)) << "\"" << identity << "\"";
    }
}

// With a window manager, full screen and the front are asked of it, and its pings are answered.
TEST_F(WindowOnTheDesktop, UnderAWindowManagerAsksItAndDoesTheWorkItselfOnceItIsGone) {
    auto manager = std::make_unique<BackgroundProcess>(std::vector<std::string>{X11_HELPER, "window-manager"},
                                                       environment());
    ASSERT_EQ(manager->readLine(), "ready") << manager->errors();
    startChild(1);
    EXPECT_EQ(manager->readLine(), "message WM_PROTOCOLS root _NET_WM_PING 1234 " + windowId_ + " 0");
    const std::vector<int> before = geometry();
    focusTheWindow();
    xdotool({"key", "F11"});
    EXPECT_EQ(manager->readLine(), "message _NET_WM_STATE " + windowId_ + " 2 _NET_WM_STATE_FULLSCREEN 0 1");
    EXPECT_EQ(geometry(), before) << "the window manager makes it full screen, or not";

    unsetenv("DESKTOP_STARTUP_ID");
    setenv("DISPLAY", server().display().c_str(), 1);
    EXPECT_TRUE(ppc::display::bringToFront(identity_));
    EXPECT_EQ(manager->readLine(), "message _NET_ACTIVE_WINDOW " + windowId_ + " 1 0 0 0");
    // Started from a launcher, the click's time goes with the request.
    setenv("DESKTOP_STARTUP_ID", "launcher-1-host_TIME4242", 1);
    EXPECT_TRUE(ppc::display::bringToFront(identity_));
    unsetenv("DESKTOP_STARTUP_ID");
    EXPECT_EQ(manager->readLine(), "message _NET_ACTIVE_WINDOW " + windowId_ + " 1 4242 0 0");

    // Gone, it leaves its name on the root, naming a window that is no more.
    manager.reset();
    xdotool({"key", "F11"});
    waitForPicture(800, 700, Placement{2, 160, 30});
}

TEST_F(WindowOnTheDesktop, TellsTheDesktopWhatItIs) {
    startChild(1);
    // gethostname need not end a shortened name with a zero; the zeroed buffer and the size less
    // one keep the last byte as the end.
    char host[256] = "";
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    const ChildResult described = helper({"properties", "Vornik"});
    ASSERT_EQ(described.exitCode, 0) << described.errors;
    // The whole output is compared, so an extra property fails too. The minimum size is the screen
    // at factor 1, and icon pixels have alpha first: 00445566 is fully transparent yet keeps its
    // colour.
    EXPECT_EQ(described.output, "class vornik Vornik\nname Vornik\npid " + std::to_string(child_->pid()) +
                                    "\nmachine " + host +
                                    "\nmin-size 240 320\nicon 1x1 80ABCDEF\nicon 2x1 FF112233 00445566\n");
}

// The server's end is a close request at every wait, so that the program saves its game and ends.
TEST_F(WindowOnTheDesktop, LosingTheServerIsACloseForEveryWait) {
    startChild(3);
    // Copied while the server still runs, because the final message has to name it.
    const std::string display = server().display();
    stopServer();
    // The child leaves its loop only after three closes, so each of its waits must return one at
    // once with no server behind it.
    EXPECT_EQ(lines(3), (std::vector<std::string>{"close", "close", "close"}));
    const ChildResult end = child_->wait();
    EXPECT_EQ(end.exitCode, 0);
    // An exact match: the loss is told once, not at each wait. Together with exit code 0 it shows
    // that the child ended through its own loop, where Xlib's default handling would have exited
    // the process.
    EXPECT_EQ(end.errors, "vornik: the connection to the X server " + display + " was lost; the game closes\n");
}

}  // namespace
}  // namespace window_test
