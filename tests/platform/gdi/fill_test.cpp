// Rectangle and FillRect: right and bottom edges excluded, pen outline and brush inside.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>

#include <functional>

#include <windows.h>

#include "drawing_board.h"
#include "gdi/layer_gdi.h"

namespace {

using gdi_testing::DrawingBoard;

using gdi_testing::kPaperColour;
constexpr COLORREF kOutline = RGB(0, 0, 0);
constexpr COLORREF kFill = RGB(255, 128, 255);

// What a pixel of the board should show after drawing: its colour as a function of (x, y).
using Expected = std::function<COLORREF(int x, int y)>;

void expectBoard(const DrawingBoard& board, const Expected& expected) {
    int wrong = 0;
    for (int y = 0; y < board.height(); ++y) {
        for (int x = 0; x < board.width(); ++x) {
            if (board.at(x, y) == expected(x, y)) continue;
            if (++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << board.at(x, y) << " instead of "
                              << expected(x, y);
        }
    }
    EXPECT_EQ(wrong, 0);
}

bool within(int value, int low, int high) {
    return value >= low && value <= high;
}

TEST(Rectangle, OutlineWithThePenInsideWithTheBrush) {
    struct Case {
        const char* name;
        int left, top, right, bottom;
        int pen;
        bool brush;
        Expected expected;
    };
    const auto framed = [](int l, int t, int r, int b) {
        return [=](int x, int y) {
            if (!within(x, l, r) || !within(y, t, b)) return kPaperColour;
            return x == l || x == r || y == t || y == b ? kOutline : kFill;
        };
    };
    const Case cases[] = {
        {"covers left..right-1, top..bottom-1", 2, 3, 10, 8, BLACK_PEN, true, framed(2, 3, 9, 7)},
        {"corners given the other way round", 10, 8, 2, 3, BLACK_PEN, true, framed(2, 3, 9, 7)},
        {"a colour swatch 40 x 20", 0, 0, 40, 20, BLACK_PEN, true, framed(0, 0, 39, 19)},
        {"two pixels wide: all outline", 2, 2, 4, 6, BLACK_PEN, true, framed(2, 2, 3, 5)},
        {"NULL brush leaves the inside", 2, 3, 10, 8, BLACK_PEN, false,
         [](int x, int y) {
             if (!within(x, 2, 9) || !within(y, 3, 7)) return kPaperColour;
             return x == 2 || x == 9 || y == 3 || y == 7 ? kOutline : kPaperColour;
         }},
        {"NULL pen: one pixel smaller each way", 2, 3, 10, 8, NULL_PEN, true,
         [](int x, int y) { return within(x, 2, 8) && within(y, 3, 6) ? kFill : kPaperColour; }},
        {"empty", 5, 5, 5, 9, BLACK_PEN, true, [](int, int) { return kPaperColour; }},
        {"clipped by the bitmap", -5, -5, 3, 3, BLACK_PEN, true,
         [](int x, int y) {
             if (!within(x, 0, 2) || !within(y, 0, 2)) return kPaperColour;
             return x == 2 || y == 2 ? kOutline : kFill;
         }},
    };
    const HBRUSH fill = CreateSolidBrush(kFill);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingBoard board(44, 24, kPaperColour);
        const HGDIOBJ oldPen = SelectObject(board.dc(), GetStockObject(c.pen));
        const HGDIOBJ oldBrush = SelectObject(board.dc(),
                                              c.brush ? static_cast<HGDIOBJ>(fill) : GetStockObject(NULL_BRUSH));
        EXPECT_TRUE(Rectangle(board.dc(), c.left, c.top, c.right, c.bottom));
        expectBoard(board, c.expected);
        SelectObject(board.dc(), oldPen);
        SelectObject(board.dc(), oldBrush);
    }
    EXPECT_TRUE(DeleteObject(fill));
}

TEST(FillRect, FillsLeftToRightMinusOneWithABrushOrASystemColour) {
    struct Case {
        const char* name;
        RECT rect;
        HBRUSH brush;
        COLORREF color;
    };
    const HBRUSH pink = CreateSolidBrush(kFill);
    const Case cases[] = {
        {"a brush", {1, 1, 5, 4}, pink, kFill},
        {"COLOR_WINDOWTEXT + 1",
         {0, 2, 3, 3},
         reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOWTEXT + 1)),
         RGB(0, 0, 0)},
        {"COLOR_HIGHLIGHT + 1",
         {2, 0, 6, 6},
         reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_HIGHLIGHT + 1)),
         RGB(0, 0, 128)},
        {"a stock brush", {3, 3, 4, 4}, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)), RGB(128, 128, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingBoard board(8, 8, kPaperColour);
        EXPECT_NE(FillRect(board.dc(), &c.rect, c.brush), 0);
        expectBoard(board, [&](int x, int y) {
            return x >= c.rect.left && x < c.rect.right && y >= c.rect.top && y < c.rect.bottom ? c.color
                                                                                                : kPaperColour;
        });
    }

    DrawingBoard board(8, 8, kPaperColour);
    const RECT all{0, 0, 8, 8};
    const RECT upsideDown{5, 5, 1, 1};
    EXPECT_NE(FillRect(board.dc(), &upsideDown, pink), 0);
    EXPECT_NE(FillRect(board.dc(), &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 0);
    expectBoard(board, [](int, int) { return kPaperColour; });
    SetLastError(0);
    EXPECT_EQ(FillRect(board.dc(), &all, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(0x7777))), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(DeleteObject(pink));
}

// The layer's choice: the colours, the device's scheme as the program's screens show it; 0 for an index beyond the
// table.
TEST(SystemColors, AnswerForEveryIndexAndNoOther) {
    COLORREF color = 0;
    for (int index = COLOR_SCROLLBAR; index <= COLOR_STATICTEXT; ++index)
        EXPECT_TRUE(ppc::gdi::systemColor(index, &color));
    EXPECT_FALSE(ppc::gdi::systemColor(COLOR_STATICTEXT + 1, &color));
    EXPECT_FALSE(ppc::gdi::systemColor(-1, &color));
    ASSERT_TRUE(ppc::gdi::systemColor(COLOR_WINDOW, &color));
    EXPECT_EQ(color, RGB(255, 255, 255)) << "white windows";
    ASSERT_TRUE(ppc::gdi::systemColor(COLOR_WINDOWTEXT, &color));
    EXPECT_EQ(color, RGB(0, 0, 0)) << "black text";
}

TEST(MonochromeBitmap, DrawingTurnsColoursToBlackOrWhite) {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP mono = CreateCompatibleBitmap(dc, 4, 1);
    const HGDIOBJ displaced = SelectObject(dc, mono);
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(200, 200, 180)), RGB(255, 255, 255));
    EXPECT_EQ(SetPixel(dc, 1, 0, RGB(255, 0, 0)), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    SelectObject(dc, displaced);
    DeleteObject(mono);
    DeleteDC(dc);
}

}  // namespace
