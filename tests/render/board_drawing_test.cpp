// The board as drawn on a memory DC the size of the main window's client area, checked by pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "app/game_state.h"
#include "model/game_board.h"
#include "render/drawing_objects.h"

namespace {

// Draws rows, separator, row marker and secret onto a 240 x 268 bitmap and reads the pixels back
// to check both what is drawn and what is left alone. SetUp creates the drawing objects and fills
// the canvas with the background; the helpers then compare areas with a bitmap or the background
// and answer an empty string or the first differing position. With layout(3), row i starts at y =
// 3 + 24 * i, the separator lies at 243 and the secret at 247. Hole k starts at x = 4 + 24 * k,
// and pegs are 20 pixels square. The canvas keeps earlier drawing, so tests that draw several
// cases refill it or erase what they drew.
constexpr int CLIENT_WIDTH = 240;
constexpr int CLIENT_HEIGHT = 268;
constexpr COLORREF BLACK = RGB(0, 0, 0);

std::string where(int x, int y) {
    std::ostringstream text;
    text << "(" << x << ", " << y << ")";
    return text.str();
}

// The program's drawing objects, and a canvas filled with the background as the window is
// after its erase.
class BoardDrawingTest : public ::testing::Test {
protected:
    // A failed assertion here skips the test body, but TearDown still runs, and then finds the
    // canvas handles null.
    void SetUp() override {
        g_hInstance = GetModuleHandleW(nullptr);
        createBackgroundObjects();
        loadBoardBitmaps();
        ASSERT_NE(g_emptyHoleBitmap, nullptr);
        for (HBITMAP peg : g_pegBitmaps) ASSERT_NE(peg, nullptr);
        ASSERT_NE(g_wellPlacedBitmap, nullptr);
        ASSERT_NE(g_misplacedBitmap, nullptr);
        canvas_ = CreateCompatibleDC(nullptr);
        // Compatible with the screen: a fresh memory DC would give a monochrome bitmap.
        surface_ = CreateCompatibleBitmap(nullptr, CLIENT_WIDTH, CLIENT_HEIGHT);
        displaced_ = SelectObject(canvas_, surface_);
        const RECT client = {0, 0, CLIENT_WIDTH, CLIENT_HEIGHT};
        FillRect(canvas_, &client, g_backgroundBrush);
    }
    void TearDown() override {
        // A bitmap cannot be deleted while it is selected into a DC, so the original one goes back
        // first.
        SelectObject(canvas_, displaced_);
        DeleteObject(surface_);
        DeleteDC(canvas_);
        freeDrawingObjects();
    }

    // "" when the canvas shows the top-left `width` x `height` pixels of `bitmap` at (x, y),
    // else the first pixel that differs.
    std::string showsBitmap(HBITMAP bitmap, int x, int y, int width, int height) {
        HDC source = CreateCompatibleDC(canvas_);
        HGDIOBJ previous = SelectObject(source, bitmap);
        std::string difference;
        // Both loops stop at the first mismatch through their conditions instead of a return, so
        // the clean-up below always runs. It matters because a bitmap can be selected into only
        // one DC at a time, and the drawing code needs these same bitmaps.
        for (int dy = 0; dy < height && difference.empty(); ++dy) {
            for (int dx = 0; dx < width && difference.empty(); ++dx) {
                if (GetPixel(canvas_, x + dx, y + dy) != GetPixel(source, dx, dy)) {
                    difference = "differs at " + where(x + dx, y + dy);
                }
            }
        }
        SelectObject(source, previous);
        DeleteDC(source);
        return difference;
    }
    // "" when every pixel of [left, right) x [top, bottom) is the background.
    std::string isBackground(int left, int top, int right, int bottom) {
        // An empty range answers "" as well.
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (GetPixel(canvas_, x, y) != BACKGROUND_COLOR) return "not background at " + where(x, y);
            }
        }
        return "";
    }
    std::string isPeg(HBITMAP bitmap, int x, int y) { return showsBitmap(bitmap, x, y, 20, 20); }
    // A marker shows its 16 x 16 image; the rest of its 20 x 20 cell keeps the background.
    std::string isMarker(HBITMAP bitmap, int x, int y) {
        std::string difference = showsBitmap(bitmap, x, y, 16, 16);
        // The first strip is 4 wide and covers the full height of 20, corner included; the second
        // is the remaining 16 x 4 below the image.
        if (difference.empty()) difference = isBackground(x + 16, y, x + 20, y + 20);
        if (difference.empty()) difference = isBackground(x, y + 16, x + 16, y + 20);
        return difference;
    }
    // The column of pixels at x from `top` to `bottom` (excluded) is black, and the pixel just
    // above and the one at `bottom` are not.
    void expectVerticalLine(int x, int top, int bottom) {
        for (int y = top; y < bottom; ++y) EXPECT_EQ(GetPixel(canvas_, x, y), BLACK) << where(x, y);
        // The neighbours are read as well, so the line must not touch the canvas edge: GetPixel
        // outside it answers CLR_INVALID, which would fail the comparison.
        EXPECT_EQ(GetPixel(canvas_, x, top - 1), BACKGROUND_COLOR) << where(x, top - 1);
        EXPECT_EQ(GetPixel(canvas_, x, bottom), BACKGROUND_COLOR) << where(x, bottom);
        // One column on either side must be background, which proves that the line is a single
        // pixel wide.
        EXPECT_EQ(isBackground(x - 1, top, x, bottom), "");
        EXPECT_EQ(isBackground(x + 1, top, x + 2, bottom), "");
    }

    HDC canvas_ = nullptr;
    HBITMAP surface_ = nullptr;
    HGDIOBJ displaced_ = nullptr;
};

TEST_F(BoardDrawingTest, ARowOfEmptyHolesShowsOnlyEmptyHoles) {
    PegRow row(4);
    row.top = 27;
    row.drawRow(canvas_, true);  // unscored: no marker at all
    for (int k = 0; k < 4; ++k) EXPECT_EQ(isPeg(g_emptyHoleBitmap, 4 + 24 * k, 27), "") << "hole " << k;
    // Pegs are 20 wide at a step of 24, so the gap after hole 0 is x 24 to 27. After the fourth
    // hole the pegs' area ends at 4 + 24 * 4 = 100.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(isBackground(24 + 24 * k, 27, 28 + 24 * k, 47), "") << "gap " << k;
    EXPECT_EQ(isBackground(0, 27, 4, 47), "");
    EXPECT_EQ(isBackground(100, 27, CLIENT_WIDTH, 47), "");
    EXPECT_EQ(isBackground(0, 0, CLIENT_WIDTH, 27), "");
    EXPECT_EQ(isBackground(0, 47, CLIENT_WIDTH, CLIENT_HEIGHT), "");
}

TEST_F(BoardDrawingTest, EachPegShowsTheBitmapOfItsColour) {
    PegRow row(5);
    row.top = 3;
    for (WORD colour = 0; colour < MAX_COLORS; ++colour) {
        // There are more colours than holes, so the hole wraps round: colour 5 replaces colour 0
        // in hole 0. Each is checked right after its drawing, before it can be overwritten.
        row.setPeg(colour % 5, colour);
        row.drawRow(canvas_, false);
        EXPECT_EQ(isPeg(g_pegBitmaps[colour], 4 + 24 * (colour % 5), 3), "") << "colour " << colour;
    }
}

TEST_F(BoardDrawingTest, APegValueThatNamesNoColourShowsAsAnEmptyHole) {
    PegRow row(5);
    row.top = 3;
    // None of these may pick a peg bitmap; each must fall back to the empty hole.
    const WORD values[] = {9, 63, 65, 255, 0xFFFF};
    for (WORD k = 0; k < 5; ++k) row.setPeg(k, values[k]);
    row.drawRow(canvas_, false);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(isPeg(g_emptyHoleBitmap, 4 + 24 * k, 3), "") << "value " << values[k];
}

TEST_F(BoardDrawingTest, MarkersAreRightAlignedWhiteBeforeBlack) {
    // Marker cells begin 4 pixels after the pegs' area, one per hole, 20 apart. With 4 holes they
    // are at 104, 124, 144 and 164; 1 misplaced and 2 well placed fill the last three, white at
    // 124 and black at 144 and 164.
    struct Case {
        WORD holes;
        WORD misplaced;
        WORD wellPlaced;
        bool withMarkers;
        std::vector<int> white;  // x of each marker cell
        std::vector<int> black;
    } cases[] = {
        {5, 0, 5, true, {}, {128, 148, 168, 188, 208}},
        {4, 1, 2, true, {124}, {144, 164}},  // the cell at 104 stays free
        {3, 3, 0, true, {80, 100, 120}, {}},
        {3, 0, 0, true, {}, {}},
        {3, 1, 1, false, {}, {}},
    };
    const RECT client = {0, 0, CLIENT_WIDTH, CLIENT_HEIGHT};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.holes << " holes, " << c.misplaced << " misplaced, " << c.wellPlaced << " well placed");
        // Refilled for each case, or the markers of the previous one would still be there.
        FillRect(canvas_, &client, g_backgroundBrush);
        PegRow row(c.holes);
        row.top = 75;
        for (WORD k = 0; k < c.holes; ++k) row.setPeg(k, 3);
        row.misplaced = c.misplaced;
        row.wellPlaced = c.wellPlaced;
        row.drawRow(canvas_, c.withMarkers);
        for (int x : c.white) EXPECT_EQ(isMarker(g_misplacedBitmap, x, 75), "") << "x " << x;
        for (int x : c.black) EXPECT_EQ(isMarker(g_wellPlacedBitmap, x, 75), "") << "x " << x;
        // Left of the first marker, and right of the last cell, only the background.
        const int firstMarker = c.white.empty() ? (c.black.empty() ? CLIENT_WIDTH : c.black.front()) : c.white.front();
        const int pegsEnd = 4 + 24 * c.holes;
        EXPECT_EQ(isBackground(pegsEnd, 75, firstMarker, 95), "");
        // The cells end at pegsEnd + 4 + 20 * holes: for 5 holes 124 + 4 + 100 = 228.
        EXPECT_EQ(isBackground(pegsEnd + 4 + 20 * c.holes, 75, CLIENT_WIDTH, 95), "");
    }
}

TEST_F(BoardDrawingTest, TheSeparatorSpansExactlyThePegsOfARow) {
    for (WORD holes : {3, 4, 5}) {
        const RECT client = {0, 0, CLIENT_WIDTH, CLIENT_HEIGHT};
        FillRect(canvas_, &client, g_backgroundBrush);
        GameBoard board(6, holes, MAX_ROWS, 1);
        board.layout(3);
        board.drawSeparator(canvas_);
        // A Polyline leaves out its final point, so x = end must still be background, which the
        // check from end onwards covers.
        const int end = 4 + 24 * holes;  // 76, 100 or 124: the Polyline's last point, not drawn
        SCOPED_TRACE(::testing::Message() << holes << " holes");
        for (int x = 4; x < end; ++x) EXPECT_EQ(GetPixel(canvas_, x, 243), BLACK) << where(x, 243);
        EXPECT_EQ(isBackground(0, 243, 4, 244), "");
        EXPECT_EQ(isBackground(end, 243, CLIENT_WIDTH, 244), "");
        EXPECT_EQ(isBackground(0, 0, CLIENT_WIDTH, 243), "");
        EXPECT_EQ(isBackground(0, 244, CLIENT_WIDTH, CLIENT_HEIGHT), "");
    }
}

TEST_F(BoardDrawingTest, TheCurrentRowMarkerStandsLevelWithItsRow) {
    GameBoard board(6, 4, MAX_ROWS, 1);
    board.layout(3);
    board.drawRowMarker(canvas_, 2, true);
    // Row 2 starts at 3 + 24 * 2 = 51, and the marker is as tall as a peg, 20 pixels.
    expectVerticalLine(2, 51, 71);
    // Passing false paints the marker over with the background, so the canvas must be blank again.
    board.drawRowMarker(canvas_, 2, false);
    EXPECT_EQ(isBackground(0, 0, CLIENT_WIDTH, CLIENT_HEIGHT), "");
    // After the tenth row it stands beside the separator.
    board.drawRowMarker(canvas_, 10, true);
    // Index 10 follows the last row, and 3 + 24 * 10 = 243 is the separator's own height.
    expectVerticalLine(2, 243, 263);
    board.drawRowMarker(canvas_, 10, false);
    EXPECT_EQ(isBackground(0, 0, CLIENT_WIDTH, CLIENT_HEIGHT), "");
}

TEST_F(BoardDrawingTest, ValidatingMovesTheMarkerAndDrawsTheScore) {
    std::srand(1);
    GameBoard board(6, 4, MAX_ROWS, 1);
    board.layout(3);
    // Fixed pegs replace whatever the constructor chose, so the score below is known.
    for (WORD i = 0; i < 4; ++i) board.secret->pegs[i] = i;
    board.paint(canvas_);
    expectVerticalLine(2, 3, 23);
    // Against the secret 0, 1, 2, 3 the 2 is well placed, 1 and 0 are misplaced, and 5 does not
    // occur. That gives two white markers and one black.
    const WORD guess[] = {1, 0, 2, 5};
    for (WORD k = 0; k < 4; ++k) board.setPeg(k, guess[k], canvas_);
    EXPECT_EQ(isPeg(g_pegBitmaps[5], 76, 3), "");
    EXPECT_FALSE(board.validateRow(canvas_));
    // The marker must leave row 0 and appear beside row 1, which starts at y = 27.
    EXPECT_EQ(isBackground(2, 3, 3, 23), "");
    expectVerticalLine(2, 27, 47);
    EXPECT_EQ(isMarker(g_misplacedBitmap, 124, 3), "");
    EXPECT_EQ(isMarker(g_misplacedBitmap, 144, 3), "");
    EXPECT_EQ(isMarker(g_wellPlacedBitmap, 164, 3), "");
    // Three markers in four cells leave the leftmost cell, at 104, empty.
    EXPECT_EQ(isBackground(104, 3, 124, 23), "");
}

TEST_F(BoardDrawingTest, PaintBeforeTheRevealLeavesTheSecretHidden) {
    GameBoard board(6, 4, MAX_ROWS, 1);
    board.layout(3);
    board.paint(canvas_);
    for (int i = 0; i < 10; ++i) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(isPeg(g_emptyHoleBitmap, 4 + 24 * k, 3 + 24 * i), "") << i << ", " << k;
    }
    // From the separator's line downwards nothing may show, as that would give away the secret.
    EXPECT_EQ(isBackground(0, 243, CLIENT_WIDTH, CLIENT_HEIGHT), "");
    EXPECT_EQ(isBackground(100, 0, CLIENT_WIDTH, CLIENT_HEIGHT), "");
}

TEST_F(BoardDrawingTest, RevealDrawsTheSeparatorAndTheSecret) {
    GameBoard board(6, 4, MAX_ROWS, 1);
    board.layout(3);
    // The secret becomes 5, 4, 3, 2, so each hole has its own colour and a reversed order would be
    // noticed.
    for (WORD i = 0; i < 4; ++i) board.secret->pegs[i] = static_cast<WORD>(5 - i);
    board.reveal(canvas_);
    for (int x = 4; x < 100; ++x) EXPECT_EQ(GetPixel(canvas_, x, 243), BLACK) << where(x, 243);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(isPeg(g_pegBitmaps[5 - k], 4 + 24 * k, 247), "") << "hole " << k;
    // reveal draws only the separator and the secret; the rows above are left to paint.
    EXPECT_EQ(isBackground(0, 0, CLIENT_WIDTH, 243), "");
    EXPECT_EQ(isBackground(100, 244, CLIENT_WIDTH, CLIENT_HEIGHT), "");
}

TEST_F(BoardDrawingTest, AfterALostGameTheWholeBoardIsPainted) {
    GameBoard board(6, 4, MAX_ROWS, 1);
    board.layout(3);
    for (WORD i = 0; i < 4; ++i) board.secret->pegs[i] = i;
    const RECT client = {0, 0, CLIENT_WIDTH, CLIENT_HEIGHT};
    for (int row = 0; row < 10; ++row) {
        // Each guess is 1, 2, 3, 0 against the secret 0, 1, 2, 3: all colours occur but none is in
        // place, so every row scores four white markers and the game is never won.
        for (WORD k = 0; k < 4; ++k) board.setPeg(k, static_cast<WORD>((k + 1) % 4), canvas_);
        ASSERT_FALSE(board.validateRow(canvas_));
    }
    board.reveal(canvas_);
    // Wipes what the moves and the reveal drew, so everything checked below has to come from paint
    // and the board's own state.
    FillRect(canvas_, &client, g_backgroundBrush);
    board.paint(canvas_);
    for (int i = 0; i < 10; ++i) {
        const int top = 3 + 24 * i;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(isPeg(g_pegBitmaps[(k + 1) % 4], 4 + 24 * k, top), "") << i;
        for (int x : {104, 124, 144, 164}) EXPECT_EQ(isMarker(g_misplacedBitmap, x, top), "") << i;
        EXPECT_EQ(isBackground(0, top, 2, top + 20), "");
        // Column 2 is where the row marker stands; after ten rows it must be beside none of them.
        EXPECT_EQ(isBackground(2, top, 3, top + 20), "") << "marker beside row " << i;
    }
    for (int x = 4; x < 100; ++x) EXPECT_EQ(GetPixel(canvas_, x, 243), BLACK) << where(x, 243);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(isPeg(g_pegBitmaps[k], 4 + 24 * k, 247), "") << "secret " << k;
    // With all ten rows used, the marker stands at the separator.
    expectVerticalLine(2, 243, 263);
}

TEST_F(BoardDrawingTest, EachPegBitmapShowsItsPaletteColour) {
    // A ball is shaded, so few of its pixels are exactly its colour; still, over a third of them
    // must be nearer to its own palette entry than to any other.
    auto distance = [](COLORREF a, COLORREF b) {
        const int dr = GetRValue(a) - GetRValue(b), dg = GetGValue(a) - GetGValue(b), db = GetBValue(a) - GetBValue(b);
        return dr * dr + dg * dg + db * db;
    };
    HDC source = CreateCompatibleDC(canvas_);
    for (WORD colour = 0; colour < MAX_COLORS; ++colour) {
        HGDIOBJ previous = SelectObject(source, g_pegBitmaps[colour]);
        int ball = 0, own = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const COLORREF pixel = GetPixel(source, x, y);
                // Background pixels are skipped, so the share is measured over the ball alone.
                if (pixel == BACKGROUND_COLOR) continue;
                ++ball;
                int nearest = 0;
                for (int other = 1; other < MAX_COLORS; ++other) {
                    // The strict comparison keeps the lower index when two palette entries are
                    // equally near.
                    if (distance(pixel, PEG_COLORS[other]) < distance(pixel, PEG_COLORS[nearest])) nearest = other;
                }
                own += nearest == colour;
            }
        }
        // Deselected on each pass, so the bitmap is free again before the next is taken and before
        // the DC is deleted.
        SelectObject(source, previous);
        // Over 150 of the 400 pixels must belong to the ball, or the share below would rest on too
        // few of them.
        EXPECT_GT(ball, 150) << "colour " << colour;
        EXPECT_GT(own * 3, ball) << "colour " << colour << ": " << own << " of " << ball;
    }
    DeleteDC(source);
}

}  // namespace
