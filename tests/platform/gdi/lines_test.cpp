// Polyline: the first point drawn, the last not; Bresenham pixels; the NULL pen draws nothing.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <windows.h>

#include "drawing_board.h"

namespace {

using gdi_testing::DrawingBoard;

using gdi_testing::kPaperColour;
constexpr COLORREF kInk = RGB(0, 0, 0);

int inkCount(const DrawingBoard& board) {
    int count = 0;
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x) count += board.at(x, y) != kPaperColour;
    return count;
}

TEST(Polyline, DrawsEachSegmentWithoutItsLastPoint) {
    struct Case {
        const char* name;
        std::vector<POINT> points;
        std::vector<POINT> drawn;
        std::vector<POINT> notDrawn;
        int pixels;
    };
    // clang-format off
    const Case cases[] = {
        {"horizontal",           {{2, 5}, {10, 5}},        {{2, 5}, {9, 5}},         {{10, 5}, {1, 5}, {5, 4}, {5, 6}},  8},
        {"horizontal leftwards", {{10, 5}, {2, 5}},        {{10, 5}, {3, 5}},        {{2, 5}, {11, 5}},                  8},
        {"vertical",             {{4, 3}, {4, 12}},        {{4, 3}, {4, 11}},        {{4, 12}, {4, 2}, {3, 5}},          9},
        {"vertical upwards",     {{4, 12}, {4, 3}},        {{4, 12}, {4, 4}},        {{4, 3}},                           9},
        {"diagonal",             {{1, 1}, {8, 8}},         {{1, 1}, {4, 4}, {7, 7}}, {{8, 8}, {2, 1}, {1, 2}},           7},
        {"anti-diagonal",        {{8, 1}, {1, 8}},         {{8, 1}, {2, 7}},         {{1, 8}},                           7},
        {"steep",                {{0, 0}, {3, 9}},         {{0, 0}},                 {{3, 9}},                           9},
        {"shallow",              {{0, 10}, {12, 13}},      {{0, 10}},                {{12, 13}},                        12},
        {"corner",               {{2, 2}, {8, 2}, {8, 8}}, {{2, 2}, {8, 2}, {8, 7}}, {{8, 8}},                          12},
        {"one point twice",      {{5, 5}, {5, 5}},         {},                       {{5, 5}},                           0},
        // The board's current-row marker and separator: 20 pixels down, and x = 4 to 75.
        {"row marker",           {{2, 3}, {2, 23}},        {{2, 3}, {2, 22}},        {{2, 23}},                         20},
        {"separator",            {{4, 24}, {76, 24}},      {{4, 24}, {75, 24}},      {{76, 24}, {3, 24}},               72},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingBoard board(80, 30, kPaperColour);
        ASSERT_TRUE(Polyline(board.dc(), c.points.data(), static_cast<int>(c.points.size())));
        for (const POINT& p : c.drawn) EXPECT_EQ(board.at(p.x, p.y), kInk) << p.x << "," << p.y << " drawn";
        for (const POINT& p : c.notDrawn)
            EXPECT_EQ(board.at(p.x, p.y), kPaperColour) << p.x << "," << p.y << " not drawn";
        EXPECT_EQ(inkCount(board), c.pixels);
    }
}

// The layer's choice: which pixels a slanted line takes, each within half a pixel of it.
TEST(Polyline, DiagonalPixelsStayWithinHalfAPixelOfTheLine) {
    DrawingBoard board(40, 40, kPaperColour);
    const POINT points[] = {{3, 5}, {31, 17}};
    Polyline(board.dc(), points, 2);
    for (int x = 3; x < 31; ++x) {
        int inkInColumn = 0;
        for (int y = 0; y < 40; ++y) {
            if (board.at(x, y) != kInk) continue;
            ++inkInColumn;
            const double ideal = 5 + (x - 3) * 12.0 / 28.0;
            EXPECT_LE(std::abs(y - ideal), 0.5 + 1e-9) << "column " << x;
        }
        EXPECT_EQ(inkInColumn, 1) << "a shallow line has one pixel in each column, column " << x;
    }
}

TEST(Polyline, UsesTheSelectedPen) {
    DrawingBoard board(10, 10, kPaperColour);
    const POINT points[] = {{0, 1}, {9, 1}};
    const HPEN red = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
    const HGDIOBJ displaced = SelectObject(board.dc(), red);
    Polyline(board.dc(), points, 2);
    EXPECT_EQ(board.at(0, 1), RGB(200, 0, 0));

    SelectObject(board.dc(), GetStockObject(NULL_PEN));
    const POINT other[] = {{0, 5}, {9, 5}};
    EXPECT_TRUE(Polyline(board.dc(), other, 2));
    EXPECT_EQ(board.at(0, 5), kPaperColour) << "the NULL pen draws nothing";

    const HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 200));
    SelectObject(board.dc(), wide);
    const POINT third[] = {{0, 8}, {9, 8}};
    EXPECT_TRUE(Polyline(board.dc(), third, 2)) << "a wide pen still draws";
    EXPECT_EQ(board.at(4, 8), RGB(0, 0, 200));

    SelectObject(board.dc(), displaced);
    DeleteObject(red);
    DeleteObject(wide);
}

TEST(Polyline, RefusesFewerThanTwoPoints) {
    DrawingBoard board(4, 4, kPaperColour);
    const POINT one[] = {{1, 1}};
    SetLastError(0);
    EXPECT_FALSE(Polyline(board.dc(), one, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(Polyline(board.dc(), nullptr, 2));
    EXPECT_EQ(board.at(1, 1), kPaperColour);
}

// The layer's choice: a line reaching far outside the surface is clipped, not walked pixel by pixel.
TEST(Polyline, FarEndPointsAreClippedNotWalked) {
    DrawingBoard board(10, 10, kPaperColour);
    const POINT points[] = {{0, 4}, {2000000000, 4}};
    EXPECT_TRUE(Polyline(board.dc(), points, 2));
    EXPECT_EQ(board.at(9, 4), kInk);
}

}  // namespace
