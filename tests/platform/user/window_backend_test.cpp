// The screen program in the desktop window under a private X server: a click at a scaled point.
// Sources: the layer's own: how the window backend turns a click into a tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "screen_program.h"
#include "support/background_process.h"
#include "support/png_file.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace {

using testing_support::BackgroundProcess;
using testing_support::ChildResult;
using testing_support::pixelAt;
using testing_support::rgb;
namespace program = screen_program;

constexpr int kScale = 2;

class ScreenProgramWindow : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(xvfb_.running()) << xvfb_.error(); }

    std::map<std::string, std::string> environment() const {
        return {{"DISPLAY", xvfb_.display()},
                {"VORNIK_DISPLAY", "window"},
                {"VORNIK_SCALE", std::to_string(kScale)},
                {"VORNIK_DEVICE_DIR", (folder_ / "device").string()}};
    }

    ChildResult run(std::vector<std::string> arguments) const {
        return testing_support::runChild(arguments, environment(), 30);
    }
    ChildResult helper(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), X11_HELPER);
        return run(arguments);
    }

    // The window's pixels once `ready` holds for them.
    ppc::Surface screenshotWhen(const std::function<bool(const ppc::Surface&)>& ready) const {
        ppc::Surface image;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const ChildResult shot = helper({"screenshot", "Vornik", (folder_ / "window.png").string()});
            if (shot.exitCode == 0 && testing_support::readPng(folder_ / "window.png", &image) && ready(image)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return image;
    }

    testing_support::XvfbServer xvfb_;
    testing_support::TempDir folder_;
};

std::string colour(COLORREF c) {
    return rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

TEST_F(ScreenProgramWindow, AClickAtAScaledPointIsATapAtItsScreenPixel) {
    BackgroundProcess child({SCREEN_PROGRAM}, environment());
    ASSERT_TRUE(child.started());
    const ChildResult found = helper({"find-window", "Vornik"});
    ASSERT_EQ(found.exitCode, 0) << found.errors << child.errors();
    const std::string window = found.output.substr(0, found.output.find('\n'));

    // The black square at client (150, 10) is screen (150, 36), window (300, 72) at scale 2.
    // A window not yet presented is black all over: wait for the background beside the square.
    const std::string black = rgb(0, 0, 0);
    const std::string background = colour(program::kBackground);
    const ppc::Surface first = screenshotWhen([&](const ppc::Surface& image) {
        return pixelAt(image, 301, 73) == black && pixelAt(image, 298, 73) == background;
    });
    EXPECT_EQ(pixelAt(first, 301, 73), black);
    EXPECT_EQ(pixelAt(first, 298, 73), background);
    EXPECT_EQ(pixelAt(first, 2, 2), colour(GetSysColor(COLOR_ACTIVECAPTION)));

    // Screen pixel (40, 100) is client (40, 74): the palette opens there.
    const ChildResult click = run(
        {"/usr/bin/env", "xdotool", "mousemove", "--window", window, "81", "201", "click", "1"});
    ASSERT_EQ(click.exitCode, 0) << click.errors;
    EXPECT_EQ(child.readLine(), "down 40 74");
    const std::string swatch = colour(program::swatchColour(0));
    const ppc::Surface opened = screenshotWhen(
        [&](const ppc::Surface& image) { return pixelAt(image, 2 * 61, 2 * 111) == swatch; });
    EXPECT_EQ(pixelAt(opened, 2 * 61, 2 * 111), swatch) << "the palette's first swatch under the click";
    EXPECT_EQ(pixelAt(opened, 2 * 40, 2 * 100), black) << "its frame's corner";

    const ChildResult closed = helper({"close", "Vornik"});
    ASSERT_EQ(closed.exitCode, 0) << closed.errors;
    const ChildResult end = child.wait();
    EXPECT_EQ(end.exitCode, 0) << end.errors;
}

}  // namespace
