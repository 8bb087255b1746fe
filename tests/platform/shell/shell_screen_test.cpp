// The shell as a person sees it: a scripted run of a small program, checked on its snapshots.
// Sources: the program's need: the shell as a person sees and taps it, on a small program of the tests' own.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/surface.h"
#include "display/display.h"
#include "shell_program.h"
#include "shell_test_resources.h"
#include "support/headless_run.h"
#include "support/png_file.h"

namespace {

using namespace ppc::display;
using testing_support::pixelAt;
using testing_support::rgb;
namespace program = shell_program;

const std::string kBlack = rgb(0, 0, 0);
const std::string kWhite = rgb(255, 255, 255);
const std::string kBarGrey = rgb(192, 192, 192);
const std::string kEdgeGrey = rgb(128, 128, 128);
const std::string kTypingYellow = rgb(255, 255, 225);
const std::string kNavy = rgb(0, 0, 128);

// The image buttons' squares: each image 16 x 16 in a 24-wide button, the first from x 48.
constexpr POINT kRedSquare{60, 307};
constexpr POINT kGreenSquare{84, 307};
constexpr POINT kBlueSquare{108, 307};
constexpr RECT kMenuButton{0, 295, 48, 320};
constexpr POINT kPanelButton{224, 307};

// The centre of the input panel's key in row `row` (0 the digits) and column `column` (20 pixels each).
POINT key(int row, int column) {
    return POINT{20 * column + 10, 214 + 16 * row + 8};
}

ScriptCommand tapAt(POINT p) {
    return tap(p.x, p.y);
}

class ShellScreenTest : public testing_support::HeadlessRunTest {
protected:
    ShellScreenTest() : HeadlessRunTest(program::shellProgramMain) {}
};

int pixelsOf(const ppc::Surface& image, RECT area, const std::string& wanted) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += pixelAt(image, x, y) == wanted ? 1 : 0;
    }
    return count;
}

// Text is smoothed: its strokes are counted as the dark pixels.
int darkPixels(const ppc::Surface& image, RECT area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const std::uint32_t p = image.at(x, y);
            count += ((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(ShellScreenTest, TheMenuBarsButtonsAndMenuReachTheWindowButNotBehindABox) {
    const int exitCode = run({
        snapshot(file("start.png")),
        tapAt(kRedSquare),
        tapAt(kGreenSquare),
        tapAt(kBlueSquare),
        press(u"Menu"),
        snapshot(file("menu.png")),
        press(u"Question"),
        snapshot(file("box.png")),
        tapAt(kRedSquare),
        tapAt(kBlueSquare),
        tap(24, 307),
        press(u"Non"),
        snapshot(file("after.png")),
        press(u"Menu"),
        press(u"Quitter"),
    });
    EXPECT_EQ(exitCode, 0);
    const program::Record& seen = program::record();
    EXPECT_TRUE(seen.menuBarMade);
    EXPECT_EQ(seen.firstImage, 0);
    EXPECT_TRUE(seen.buttonsAdded);
    EXPECT_EQ(seen.commands, (std::vector<int>{IDM_RED, IDM_GREEN, IDM_BLUE, IDM_QUESTION, IDM_QUIT}))
        << "nothing from the taps on the bar behind the box";
    EXPECT_EQ(seen.boxAnswers, (std::vector<int>{IDNO}));

    const ppc::Surface start = shot("start.png");
    EXPECT_EQ(pixelAt(start, kRedSquare.x, kRedSquare.y), rgb(255, 0, 0)) << "image 0";
    EXPECT_EQ(pixelAt(start, kGreenSquare.x, kGreenSquare.y), rgb(0, 255, 0)) << "image 1";
    EXPECT_EQ(pixelAt(start, kBlueSquare.x, kBlueSquare.y), rgb(0, 0, 255)) << "image 2";
    EXPECT_EQ(pixelAt(start, 53, 300), kBarGrey) << "the image's ground is the bar's";
    EXPECT_GT(darkPixels(start, kMenuButton), 20) << "\"Menu\" in black";
    EXPECT_EQ(pixelAt(start, 100, 294), kEdgeGrey) << "the bar's top line";
    EXPECT_EQ(pixelAt(start, 150, 310), kBarGrey) << "a light grey bar";
    EXPECT_GT(pixelsOf(start, RECT{208, 295, 240, 320}, kBlack), 10) << "the panel's button";

    const ppc::Surface menu = shot("menu.png");
    EXPECT_EQ(pixelAt(menu, 0, 293), kBlack) << "the popup's frame, just above the bar, from the button's left";
    EXPECT_EQ(pixelAt(menu, 2, 300), kNavy) << "the Menu button drawn pressed while its popup is open";
    EXPECT_EQ(pixelAt(menu, 0, 100), kWhite) << "the window above the popup";

    const ppc::Surface box = shot("box.png");
    EXPECT_EQ(pixelAt(box, kRedSquare.x, kRedSquare.y), kBarGrey) << "the box has no menu bar: an empty bar";
    EXPECT_EQ(darkPixels(box, RECT{0, 295, 208, 320}), 0);
    EXPECT_GT(pixelsOf(box, RECT{208, 295, 240, 320}, kBlack), 10) << "only the panel's button";

    const ppc::Surface after = shot("after.png");
    EXPECT_EQ(pixelAt(after, kRedSquare.x, kRedSquare.y), rgb(255, 0, 0)) << "the main window's bar again";
    EXPECT_GT(darkPixels(after, kMenuButton), 20);
}

TEST_F(ShellScreenTest, TypingOnThePanelIntoAWindowSizedAboveIt) {
    const int exitCode = run({
        press(u"Menu"),
        press(u"Saisie"),
        snapshot(file("typing.png")),
        tapAt(key(0, 0)),
        tapAt(key(0, 1)),
        tapAt(key(0, 10)),
        tapAt(key(0, 2)),
        tapAt(key(2, 10)),
        tapAt(key(3, 0)),
        tapAt(key(1, 0)),
        tapAt(kPanelButton),
        snapshot(file("down.png")),
        tapAt(kPanelButton),
        press(u"ok"),
        snapshot(file("ended.png")),
    });
    EXPECT_EQ(exitCode, 0);
    const program::Record& seen = program::record();
    EXPECT_EQ(seen.typed, u"12\b3\rA") << "1, 2, backspace, 3, enter, shift and a";
    EXPECT_EQ(seen.keysDown, (std::vector<unsigned>{VK_BACK, VK_RETURN}));
    std::vector<std::string> places;
    for (const RECT& r : seen.typingPlaces) {
        places.push_back(std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                         std::to_string(r.bottom));
    }
    EXPECT_EQ(places, (std::vector<std::string>{"0,26,240,214", "0,26,240,214", "0,26,240,294", "0,26,240,214",
                                                "0,26,240,294"}))
        << "raised, made, lowered by its button, raised, lowered when ok ended it";
    EXPECT_TRUE(seen.typingEndedByOk);
    EXPECT_EQ(seen.commands, (std::vector<int>{IDM_TYPING}));

    const ppc::Surface typing = shot("typing.png");
    EXPECT_EQ(pixelAt(typing, 120, 213), kTypingYellow) << "the window ends above the panel";
    EXPECT_EQ(pixelAt(typing, 0, 214), kEdgeGrey) << "the panel's grid";
    EXPECT_EQ(pixelAt(typing, 2, 216), kWhite) << "a key's face";
    EXPECT_GT(darkPixels(typing, RECT{1, 215, 20, 230}), 8) << "the key 1 has its label";
    EXPECT_EQ(pixelAt(typing, 204, 4), kWhite) << "the ok button's frame on the navigation bar";
    EXPECT_EQ(pixelAt(typing, kRedSquare.x, kRedSquare.y), kBarGrey) << "the main window's bar is not shown";

    const ppc::Surface down = shot("down.png");
    EXPECT_EQ(pixelAt(down, 120, 250), kTypingYellow) << "the window follows the panel down";
    EXPECT_EQ(pixelAt(down, 120, 293), kTypingYellow);

    const ppc::Surface ended = shot("ended.png");
    EXPECT_EQ(pixelAt(ended, 120, 250), kWhite) << "the main window again";
    EXPECT_EQ(pixelAt(ended, 206, 13), kNavy) << "no ok for the main window";
    EXPECT_EQ(pixelAt(ended, kRedSquare.x, kRedSquare.y), rgb(255, 0, 0));
}

TEST_F(ShellScreenTest, ADialogTypedIntoOnThePanelAndEndedByOk) {
    const int exitCode = run({
        press(u"Menu"),
        press(u"Dialogue"),
        tapAt(key(0, 3)),
        tapAt(key(0, 1)),
        snapshot(file("dialog.png")),
        press(u"ok"),
        snapshot(file("after.png")),
        press(u"Menu"),
        press(u"Plein écran"),
        snapshot(file("full.png")),
        press(u"ok"),
    });
    EXPECT_EQ(exitCode, 0);
    const program::Record& seen = program::record();
    EXPECT_EQ(seen.dialogNumbers, (std::vector<UINT>{42})) << "4 and 2 typed into the focused field";
    EXPECT_EQ(seen.dialogResults, (std::vector<INT_PTR>{IDOK, IDOK})) << "both ended by the navigation bar's ok";
    ASSERT_EQ(seen.dialogPlaces.size(), 2u);
    const RECT sized = seen.dialogPlaces[0];
    EXPECT_EQ(std::vector<LONG>({sized.left, sized.top, sized.right, sized.bottom}),
              (std::vector<LONG>{0, 26, 240, 214}))
        << "SHIDIF_SIZEDLG with the panel up";
    const RECT full = seen.dialogPlaces[1];
    EXPECT_EQ(std::vector<LONG>({full.left, full.top, full.right - full.left, full.bottom - full.top}),
              (std::vector<LONG>{0, 26, 240, 294}))
        << "SHIDIF_FULLSCREENNOMENUBAR: 240 x 294 from y 26";

    const ppc::Surface dialog = shot("dialog.png");
    EXPECT_EQ(pixelAt(dialog, 204, 4), kWhite) << "its ok";
    EXPECT_EQ(pixelAt(dialog, 2, 216), kWhite) << "the panel";
    EXPECT_EQ(pixelAt(dialog, 120, 200), kWhite) << "the dialog down to the panel";
    EXPECT_EQ(pixelAt(dialog, kRedSquare.x, kRedSquare.y), kBarGrey) << "a dialog has an empty bar";

    const ppc::Surface after = shot("after.png");
    EXPECT_EQ(pixelAt(after, 206, 13), kNavy) << "the main window has no ok";
    EXPECT_EQ(pixelAt(after, kRedSquare.x, kRedSquare.y), rgb(255, 0, 0));

    const ppc::Surface fullShot = shot("full.png");
    EXPECT_EQ(pixelAt(fullShot, 2, 216), kWhite) << "the panel is down: the dialog shows there";
    EXPECT_EQ(pixelAt(fullShot, 204, 4), kWhite) << "its ok";
    EXPECT_EQ(pixelAt(fullShot, 150, 310), kWhite) << "without a menu bar it takes the bottom bar's place too";
}

}  // namespace
