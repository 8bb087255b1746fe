// The window layer as a person sees it: a scripted run of a small program, checked on its snapshots.
// Sources: the layer's own (a program of the tests' own on the headless screen), and the program's need: what a person
// sees and taps.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/surface.h"
#include "display/display.h"
#include "screen_program.h"
#include "support/headless_run.h"
#include "support/png_file.h"

namespace {

using namespace ppc::display;
using testing_support::pixelAt;
using testing_support::rgb;
namespace program = screen_program;

std::string colour(COLORREF c) {
    return rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

const std::string kBackground = colour(program::kBackground);
const std::string kBlack = rgb(0, 0, 0);
const std::string kWhite = rgb(255, 255, 255);

// The palette opened at screen (40, 80): item k's centre.
POINT swatchCentre(int top, int k) {
    return POINT{40 + 1 + 20, top + 1 + 20 * k + 10};
}

class ScreenTest : public testing_support::HeadlessRunTest {
protected:
    ScreenTest() : HeadlessRunTest(program::screenProgramMain) {}
};

// Whether two snapshots show the same navigation bar.
bool sameNavigationBar(const ppc::Surface& a, const ppc::Surface& b) {
    for (int y = 0; y < 26; ++y) {
        for (int x = 0; x < 240; ++x) {
            if (a.at(x, y) != b.at(x, y)) return false;
        }
    }
    return true;
}

int pixelsOf(const ppc::Surface& image, RECT area, std::uint32_t wanted) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += image.at(x, y) == wanted ? 1 : 0;
    }
    return count;
}

int brightPixels(const ppc::Surface& image, RECT area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const std::uint32_t p = image.at(x, y);
            if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200) ++count;
        }
    }
    return count;
}

TEST_F(ScreenTest, APaletteTwoBoxesAndACloseAsAPersonSeesThem) {
    const POINT pick4 = swatchCentre(80, 4);
    const POINT pickLow2 = swatchCentre(320 - 182, 2);
    const int exitCode = run({
        snapshot(file("start.png")),
        tap(40, 80),
        snapshot(file("palette.png")),
        tap(pick4.x, pick4.y),
        snapshot(file("picked.png")),
        tap(40, 80),
        tap(200, 60),
        tap(120, 200),
        snapshot(file("box.png")),
        press(u"Non"),
        snapshot(file("after.png")),
        tap(120, 200),
        press(u"Oui"),
        tap(40, 280),
        tap(pickLow2.x, pickLow2.y),
        tap(200, 100),
        closeRequest(),
    });
    EXPECT_EQ(exitCode, 0);
    const program::Record& seen = program::record();
    EXPECT_EQ(seen.palettePicks, (std::vector<int>{104, 0, 102}));
    EXPECT_EQ(seen.boxAnswers, (std::vector<int>{IDNO, IDYES, IDOK})) << "the close answers the OK box OK";
    EXPECT_EQ(seen.stylusDowns, 6) << "taps on the menus and boxes reach no window beneath";
    EXPECT_EQ(seen.closes, 1);

    const ppc::Surface start = shot("start.png");
    EXPECT_EQ(pixelAt(start, 200, 150), kBackground);
    EXPECT_EQ(pixelAt(start, 155, 40), kBlack);
    EXPECT_EQ(pixelAt(start, 149, 40), kBackground);
    EXPECT_EQ(pixelAt(start, 170, 40), kBackground);
    EXPECT_EQ(pixelAt(start, 2, 2), colour(GetSysColor(COLOR_ACTIVECAPTION))) << "the navigation bar";
    EXPECT_GT(brightPixels(start, RECT{0, 0, 120, 26}), 10) << "the title in white";
    EXPECT_EQ(pixelAt(start, 100, 310), colour(GetSysColor(COLOR_BTNFACE))) << "the bottom bar";
    EXPECT_GT(pixelsOf(start, RECT{208, 294, 240, 320}, 0x000000), 10) << "the keyboard of the input panel's button";

    const ppc::Surface palette = shot("palette.png");
    EXPECT_EQ(pixelAt(palette, 40, 80), kBlack) << "the frame's corner is at the tap";
    EXPECT_EQ(pixelAt(palette, 81, 80), kBlack);
    EXPECT_EQ(pixelAt(palette, 40, 261), kBlack);
    EXPECT_EQ(pixelAt(palette, 82, 100), kBackground);
    for (int k = 0; k < 9; ++k) {
        const POINT c = swatchCentre(80, k);
        EXPECT_EQ(pixelAt(palette, c.x, c.y), colour(program::swatchColour(k))) << "swatch " << k;
    }

    const ppc::Surface picked = shot("picked.png");
    EXPECT_EQ(pixelAt(picked, 14, 40), colour(program::swatchColour(4))) << "the picked colour, drawn at once";
    EXPECT_EQ(pixelAt(picked, 61, 150), kBackground) << "the board beneath the menu is painted again";
    EXPECT_EQ(pixelAt(picked, 40, 80), kBackground);

    const ppc::Surface box = shot("box.png");
    EXPECT_EQ(pixelAt(box, 120, 160), kWhite) << "a white box in the middle of the work area";
    EXPECT_EQ(pixelAt(box, 8, 160), kBlack) << "its frame";
    EXPECT_FALSE(sameNavigationBar(start, box)) << "the navigation bar shows the box's caption";

    const ppc::Surface after = shot("after.png");
    EXPECT_EQ(pixelAt(after, 120, 160), kBackground) << "the window beneath is painted again";
    EXPECT_EQ(pixelAt(after, 8, 160), kBackground);
    EXPECT_EQ(pixelAt(after, 155, 40), kBlack);
    EXPECT_EQ(pixelAt(after, 14, 40), colour(program::swatchColour(4)));
    EXPECT_TRUE(sameNavigationBar(start, after)) << "the main window's title again";
}

TEST_F(ScreenTest, AnUnknownLabelFailsTheRunAndClosesIt) {
    const int exitCode = run({tap(120, 200), press(u"Peut-être")});
    EXPECT_NE(exitCode, 0);
    EXPECT_EQ(program::record().boxAnswers, (std::vector<int>{IDNO})) << "the close answered the box";
    EXPECT_EQ(program::record().closes, 1);
}

TEST_F(ScreenTest, RunsFollowOneAnotherInOneProcess) {
    for (int run_number = 0; run_number < 2; ++run_number) {
        EXPECT_EQ(run({tap(200, 100), press(u"OK")}), 0) << "run " << run_number;
        EXPECT_EQ(program::record().boxAnswers, (std::vector<int>{IDOK})) << "run " << run_number;
    }
}

}  // namespace
