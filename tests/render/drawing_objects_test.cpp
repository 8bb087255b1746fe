// The drawing objects: what each one is once created, and that freeing leaves no handle behind.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/game_state.h"
#include "render/drawing_objects.h"

namespace {

struct BitmapSize {
    LONG width;
    LONG height;
};

BitmapSize sizeOf(HBITMAP bitmap) {
    BITMAP info{};
    if (GetObjectW(bitmap, sizeof info, &info) != sizeof info) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

TEST(DrawingObjects, TheBackgroundBrushAndPenAreThePeachOfTheWindow) {
    createBackgroundObjects();
    LOGBRUSH brush{};
    ASSERT_EQ(GetObjectW(g_backgroundBrush, sizeof brush, &brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbColor, BACKGROUND_COLOR);
    LOGPEN pen{};
    ASSERT_EQ(GetObjectW(g_backgroundPen, sizeof pen, &pen), static_cast<int>(sizeof pen));
    EXPECT_EQ(pen.lopnStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(pen.lopnWidth.x, 1);
    EXPECT_EQ(pen.lopnColor, BACKGROUND_COLOR);
    EXPECT_EQ(BACKGROUND_COLOR, RGB(255, 192, 128));
    freeDrawingObjects();
    EXPECT_EQ(g_backgroundBrush, nullptr);
    EXPECT_EQ(g_backgroundPen, nullptr);
}

TEST(DrawingObjects, EachColourBrushPaintsItsPaletteEntry) {
    const COLORREF expected[MAX_COLORS] = {
        RGB(255, 255, 255), RGB(0, 0, 0),   RGB(255, 255, 0),   RGB(255, 0, 0),    RGB(255, 128, 255),
        RGB(0, 0, 160),     RGB(0, 144, 0), RGB(128, 128, 128), RGB(255, 160, 92),
    };
    createColorBrushes();
    for (WORD i = 0; i < MAX_COLORS; ++i) {
        EXPECT_EQ(PEG_COLORS[i], expected[i]) << "colour " << i;
        LOGBRUSH brush{};
        ASSERT_EQ(GetObjectW(g_colorBrushes[i], sizeof brush, &brush), static_cast<int>(sizeof brush));
        EXPECT_EQ(brush.lbColor, PEG_COLORS[i]) << "brush " << i;
    }
    freeDrawingObjects();
    for (HBRUSH brush : g_colorBrushes) EXPECT_EQ(brush, nullptr);
}

TEST(DrawingObjects, TheBoardBitmapsComeFromTheProgramsResources) {
    g_hInstance = GetModuleHandleW(nullptr);
    loadBoardBitmaps();
    EXPECT_EQ(sizeOf(g_emptyHoleBitmap).width, 20);
    EXPECT_EQ(sizeOf(g_emptyHoleBitmap).height, 20);
    for (HBITMAP peg : g_pegBitmaps) {
        EXPECT_EQ(sizeOf(peg).width, 20);
        EXPECT_EQ(sizeOf(peg).height, 20);
    }
    EXPECT_EQ(sizeOf(g_wellPlacedBitmap).width, 16);
    EXPECT_EQ(sizeOf(g_misplacedBitmap).height, 16);
    HBITMAP kept = g_pegBitmaps[4];
    freeBoardBitmaps();
    EXPECT_EQ(g_emptyHoleBitmap, nullptr);
    for (HBITMAP peg : g_pegBitmaps) EXPECT_EQ(peg, nullptr);
    EXPECT_EQ(g_wellPlacedBitmap, nullptr);
    EXPECT_EQ(g_misplacedBitmap, nullptr);
    // Deleted for good: the old handle is refused.
    EXPECT_EQ(GetObjectType(kept), 0u);
}

TEST(DrawingObjects, FreeingWhatWasNeverCreatedLeavesEveryHandleNull) {
    freeDrawingObjects();
    freeBoardBitmaps();
    EXPECT_EQ(g_backgroundBrush, nullptr);
    EXPECT_EQ(g_emptyHoleBitmap, nullptr);
    for (HBRUSH brush : g_colorBrushes) EXPECT_EQ(brush, nullptr);
}

}  // namespace
