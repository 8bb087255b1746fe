// BitBlt and PatBlt: clipping to both surfaces and to the destination's clip and mask, and the
// raster operations.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <windows.h>

#include "core/surface.h"
#include "drawing_board.h"
#include "gdi/layer_gdi.h"

namespace {

using gdi_testing::DrawingBoard;

using gdi_testing::kPaper;

// Every source pixel tells where it came from.
std::uint32_t sourcePixel(int x, int y) {
    return static_cast<std::uint32_t>((x * 10) << 16 | (y * 10) << 8 | 0x55);
}

class Blit : public ::testing::Test {
protected:
    void SetUp() override {
        ppc::Surface image(10, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) image.at(x, y) = sourcePixel(x, y);
        sourceBitmap_ = ppc::gdi::createBitmap(image);
        sourceDc_ = CreateCompatibleDC(nullptr);
        displaced_ = SelectObject(sourceDc_, sourceBitmap_);
    }
    void TearDown() override {
        SelectObject(sourceDc_, displaced_);
        DeleteObject(sourceBitmap_);
        DeleteDC(sourceDc_);
    }
    HBITMAP sourceBitmap_ = nullptr;
    HDC sourceDc_ = nullptr;
    HGDIOBJ displaced_ = nullptr;
};

TEST_F(Blit, SourceCopyIsClippedAtEveryEdge) {
    // The destination: a 30 x 30 surface whose DC may draw only in (5, 5)-(25, 25).
    struct Case {
        const char* name;
        int x, y, width, height, sourceX, sourceY;
    };
    // clang-format off
    const Case cases[] = {
        {"inside",                                       8,  8, 10, 10,  0,  0},
        {"past the clip's left edge",                    1, 10, 10, 10,  0,  0},
        {"past the clip's right edge",                  20, 10, 10, 10,  0,  0},
        {"past the clip's top edge",                    10,  0, 10, 10,  0,  0},
        {"past the clip's bottom edge",                 10, 22, 10, 10,  0,  0},
        {"past the surface's corner",                   -6, -6, 10, 10,  0,  0},
        {"past the source's right and bottom edges",     8,  8, 10, 10,  5,  6},
        {"from before the source's left and top edges",  8,  8, 10, 10, -3, -4},
        {"part of the source",                          12, 12,  3,  2,  4,  4},
    };
    // clang-format on
    const RECT clip{5, 5, 25, 25};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ppc::Surface screen(30, 30, kPaper);
        const HDC dc = ppc::gdi::createSurfaceDC(&screen, POINT{0, 0}, clip, {});
        EXPECT_TRUE(BitBlt(dc, c.x, c.y, c.width, c.height, sourceDc_, c.sourceX, c.sourceY, SRCCOPY));
        int wrong = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                const int sx = x - c.x + c.sourceX;
                const int sy = y - c.y + c.sourceY;
                const bool copied = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height && x >= clip.left &&
                                    x < clip.right && y >= clip.top && y < clip.bottom && sx >= 0 && sx < 10 &&
                                    sy >= 0 && sy < 10;
                const std::uint32_t expected = copied ? sourcePixel(sx, sy) : kPaper;
                if (screen.at(x, y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << screen.at(x, y) << " not "
                                  << expected;
            }
        }
        EXPECT_EQ(wrong, 0);
        DeleteDC(dc);
    }
}

// The layer's own: a window's DC never draws over the pixels of the windows above it.
TEST_F(Blit, TheOwnerMaskForbidsPartOfTheDestination) {
    ppc::Surface screen(20, 20, kPaper);
    // A window numbered 2 covers (10, 0)-(20, 10): the DC of window 1 must not draw there.
    std::vector<std::uint16_t> owners(400, 1);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) owners[static_cast<std::size_t>(y * 20 + x)] = 2;
    const HDC dc = ppc::gdi::createSurfaceDC(&screen, POINT{0, 0}, RECT{0, 0, 20, 20}, {owners.data(), 20, 1});
    ASSERT_TRUE(BitBlt(dc, 5, 5, 10, 10, sourceDc_, 0, 0, SRCCOPY));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inBlit = x >= 5 && x < 15 && y >= 5 && y < 15;
            const bool covered = x >= 10 && y < 10;
            ASSERT_EQ(screen.at(x, y), inBlit && !covered ? sourcePixel(x - 5, y - 5) : kPaper) << x << "," << y;
        }
    }
    DeleteDC(dc);
}

TEST_F(Blit, RasterOperationsCombineSourceDestinationAndPattern) {
    constexpr COLORREF source = RGB(0x0F, 0xF0, 0x55);
    constexpr COLORREF destination = RGB(0x33, 0x0F, 0xAA);
    constexpr COLORREF pattern = RGB(0x12, 0x34, 0x56);
    struct Case {
        const char* name;
        DWORD rop;
        COLORREF expected;
    };
    // clang-format off
    const Case cases[] = {
        {"SRCCOPY",    SRCCOPY,    source},
        {"SRCPAINT",   SRCPAINT,   source | destination},
        {"SRCAND",     SRCAND,     source & destination},
        {"SRCINVERT",  SRCINVERT,  source ^ destination},
        {"NOTSRCCOPY", NOTSRCCOPY, ~source & 0xFFFFFF},
        {"DSTINVERT",  DSTINVERT,  ~destination & 0xFFFFFF},
        {"BLACKNESS",  BLACKNESS,  0},
        {"WHITENESS",  WHITENESS,  0xFFFFFF},
        {"PATCOPY",    PATCOPY,    pattern},
    };
    // clang-format on
    DrawingBoard from(1, 1, source);
    const HBRUSH brush = CreateSolidBrush(pattern);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingBoard to(1, 1, destination);
        const HGDIOBJ displaced = SelectObject(to.dc(), brush);
        EXPECT_TRUE(BitBlt(to.dc(), 0, 0, 1, 1, from.dc(), 0, 0, c.rop));
        EXPECT_EQ(to.at(0, 0), c.expected);
        SelectObject(to.dc(), displaced);
    }
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(Blit, OperationsWithoutSourceNeedNoSourceDc) {
    DrawingBoard board(6, 6, RGB(0, 0, 0));
    EXPECT_TRUE(BitBlt(board.dc(), 1, 1, 2, 2, nullptr, 0, 0, WHITENESS));
    EXPECT_EQ(board.at(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(board.at(3, 3), RGB(0, 0, 0));

    EXPECT_TRUE(PatBlt(board.dc(), 5, 5, -2, -2, PATCOPY)) << "negative extents reach back from the point";
    EXPECT_EQ(board.at(3, 3), RGB(255, 255, 255)) << "the DC's white brush";
    EXPECT_EQ(board.at(5, 5), RGB(0, 0, 0));

    SetLastError(0);
    EXPECT_FALSE(PatBlt(board.dc(), 0, 0, 1, 1, SRCCOPY));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    SetLastError(0);
    EXPECT_FALSE(BitBlt(board.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Blit, ACopyWithinOneBitmapReadsThePixelsAsTheyWere) {
    ASSERT_TRUE(BitBlt(sourceDc_, 1, 0, 9, 10, sourceDc_, 0, 0, SRCCOPY));
    const ppc::Surface* pixels = ppc::gdi::bitmapPixels(sourceBitmap_);
    for (int x = 1; x < 10; ++x) EXPECT_EQ(pixels->at(x, 3), sourcePixel(x - 1, 3)) << x;
}

TEST_F(Blit, MonochromeBitmapsMeetColourThroughTheTextAndBackgroundColours) {
    const HDC monoDc = CreateCompatibleDC(nullptr);
    const HBITMAP mono = CreateCompatibleBitmap(monoDc, 2, 1);
    const HGDIOBJ displaced = SelectObject(monoDc, mono);
    SetPixel(monoDc, 0, 0, RGB(0, 0, 0));
    SetPixel(monoDc, 1, 0, RGB(255, 255, 255));

    DrawingBoard colour(2, 1, RGB(9, 9, 9));
    SetTextColor(colour.dc(), RGB(200, 0, 0));
    SetBkColor(colour.dc(), RGB(0, 0, 200));
    ASSERT_TRUE(BitBlt(colour.dc(), 0, 0, 2, 1, monoDc, 0, 0, SRCCOPY));
    EXPECT_EQ(colour.at(0, 0), RGB(200, 0, 0)) << "black becomes the text colour";
    EXPECT_EQ(colour.at(1, 0), RGB(0, 0, 200)) << "white becomes the background colour";

    // Back to monochrome: the source's background colour becomes white, everything else black.
    SetBkColor(colour.dc(), RGB(200, 0, 0));
    ASSERT_TRUE(BitBlt(monoDc, 0, 0, 2, 1, colour.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(monoDc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(monoDc, 1, 0), RGB(0, 0, 0));
    SelectObject(monoDc, displaced);
    DeleteObject(mono);
    DeleteDC(monoDc);
}

}  // namespace
