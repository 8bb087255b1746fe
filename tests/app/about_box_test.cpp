// The About box from the "Menu" popup: full screen below the navigation bar, ended by its "ok".
#include <gtest/gtest.h>

#include "board_on_screen.h"
#include "program_run.h"
#include "reference_screens.h"
#include "resource.h"

namespace app_test {
namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF;

// The program's icon as a static control shows it: drawn on the dialog's white.
ppc::Surface iconOnWhite() {
    HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP));
    HDC dc = CreateCompatibleDC(nullptr);
    // Compatible with the screen: a fresh memory DC's own bitmap is monochrome.
    HBITMAP canvas = CreateCompatibleBitmap(nullptr, 32, 32);
    HGDIOBJ displaced = SelectObject(dc, canvas);
    const RECT all{0, 0, 32, 32};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIcon(dc, 0, 0, icon);
    ppc::Surface picture(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) picture.at(x, y) = ppc::pixelFromColorRef(GetPixel(dc, x, y));
    }
    SelectObject(dc, displaced);
    DeleteObject(canvas);
    DeleteDC(dc);
    DestroyIcon(icon);
    return picture;
}

bool showsAt(const ppc::Surface& shot, const ppc::Surface& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!shot.contains(left + x, top + y) || shot.at(left + x, top + y) != picture.at(x, y)) return false;
        }
    }
    return true;
}

int darkPixels(const ppc::Surface& shot, RECT area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += (shot.at(x, y) & 0xFFFFFF) < 0x606060;
    }
    return count;
}

TEST(AboutBox, FillsTheWorkAreaWithTheIconAndTextsUntilOk) {
    Device device;
    Script script;
    script.menuCommand("A propos de Vornik").snapshot(device.shotFile("about.png")).press("ok");
    script.snapshot(device.shotFile("after.png"));
    ASSERT_TRUE(endedCleanly(device.run(script)));

    const ppc::Surface about = device.shot("about.png");
    EXPECT_EQ(navigationBarDifference(about, u"A propos de Vornik", true), "");
    // Down to the screen's bottom edge: without a menu bar, the box takes the bar's place too.
    for (POINT corner : {POINT{0, 26}, POINT{239, 26}, POINT{0, 319}, POINT{239, 319}}) {
        EXPECT_EQ(about.at(corner.x, corner.y), WHITE) << corner.x << ", " << corner.y;
    }
    EXPECT_EQ(darkPixels(about, RECT{0, 294, 240, 320}), 0) << "no Menu button, no input panel button";
    const ppc::Surface icon = iconOnWhite();
    bool iconFound = false;
    for (int top = 26; top < 90 && !iconFound; ++top) {
        for (int left = 0; left < 60 && !iconFound; ++left) iconFound = showsAt(about, icon, left, top);
    }
    EXPECT_TRUE(iconFound) << "the program's icon in the top-left corner";
    EXPECT_GT(darkPixels(about, RECT{60, 26, 240, 80}), 50) << "the version, right of the icon";
    EXPECT_GT(darkPixels(about, RECT{0, 80, 240, 160}), 100) << "the two lines of credits";

    const ppc::Surface after = device.shot("after.png");
    EXPECT_EQ(navigationBarDifference(after, u"Vornik", false), "");
    EXPECT_EQ(pegsAt(after, rowTop(0), 3), "___") << "the board again";
    EXPECT_NE(after.at(100, 310), WHITE) << "and the menu bar";
}

}  // namespace
}  // namespace app_test
