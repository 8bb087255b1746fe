// Surface DCs, as the window layer makes them: origin, clip rectangle, owner mask, change marks.
// Sources: the layer's own: how the window layer's DCs draw on the screen's surface (origin, clip, owner mask, change
// marks); what the drawing calls do inside them is documented.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <windows.h>

#include "core/surface.h"
#include "drawing_board.h"
#include "gdi/layer_gdi.h"

namespace {

using gdi_testing::kPaper;

class SurfaceDc : public ::testing::Test {
protected:
    ppc::Surface screen_{24, 16, kPaper};
};

TEST_F(SurfaceDc, DrawsAtItsOriginAndOnlyInsideItsClip) {
    const HDC dc = ppc::gdi::createSurfaceDC(&screen_, POINT{4, 2}, RECT{4, 2, 14, 10}, {});
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_DC));

    struct Case {
        int x, y;     // logical
        bool inside;  // of the clip
    };
    const Case cases[] = {{0, 0, true}, {9, 7, true}, {10, 0, false}, {0, 8, false}, {-1, 0, false}, {0, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        SetLastError(0);
        const COLORREF answer = SetPixel(dc, c.x, c.y, RGB(255, 0, 0));
        if (c.inside) {
            EXPECT_EQ(answer, RGB(255, 0, 0));
            EXPECT_EQ(screen_.at(c.x + 4, c.y + 2), 0xFF0000u) << "at the origin's offset";
            EXPECT_EQ(GetPixel(dc, c.x, c.y), RGB(255, 0, 0));
        } else {
            EXPECT_EQ(answer, CLR_INVALID);
            EXPECT_EQ(GetPixel(dc, c.x, c.y), CLR_INVALID);
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        }
    }
    int changed = 0;
    for (const std::uint32_t pixel : screen_.pixels) changed += pixel != kPaper;
    EXPECT_EQ(changed, 2) << "nothing outside the clip was touched";
    DeleteDC(dc);
}

TEST_F(SurfaceDc, MarksWhatItChangedOnTheSurface) {
    const HDC dc = ppc::gdi::createSurfaceDC(&screen_, POINT{2, 3}, RECT{0, 0, 24, 16}, {});
    screen_.clearChanges();
    const RECT area{1, 1, 5, 4};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(screen_.hasChanges());
    EXPECT_EQ(screen_.changedLeft, 3);
    EXPECT_EQ(screen_.changedTop, 4);
    EXPECT_EQ(screen_.changedRight, 7);
    EXPECT_EQ(screen_.changedBottom, 7);

    screen_.clearChanges();
    GetPixel(dc, 1, 1);
    const RECT outside{30, 30, 40, 40};
    FillRect(dc, &outside, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_FALSE(screen_.hasChanges()) << "reading, or drawing outside, changes nothing";
    DeleteDC(dc);
}

TEST_F(SurfaceDc, TheOwnerMaskKeepsOtherWindowsPixels) {
    // Window 1 owns the left half of the surface, window 2 the right half.
    std::vector<std::uint16_t> owners(static_cast<std::size_t>(screen_.width * screen_.height));
    for (int y = 0; y < screen_.height; ++y)
        for (int x = 0; x < screen_.width; ++x)
            owners[static_cast<std::size_t>(y * screen_.width + x)] = x < 12 ? 1 : 2;
    const HDC dc = ppc::gdi::createSurfaceDC(&screen_, POINT{0, 0}, RECT{0, 0, 24, 16},
                                             ppc::gdi::OwnerMask{owners.data(), screen_.width, 1});
    const RECT all{0, 0, 24, 16};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(screen_.at(11, 8), 0x000000u);
    EXPECT_EQ(screen_.at(12, 8), kPaper);
    EXPECT_EQ(GetPixel(dc, 12, 8), CLR_INVALID) << "a covered pixel cannot be read either";
    const POINT line[] = {{0, 0}, {24, 0}};
    SelectObject(dc, GetStockObject(WHITE_PEN));
    Polyline(dc, line, 2);
    EXPECT_EQ(screen_.at(11, 0), kPaper);
    EXPECT_EQ(screen_.at(12, 0), kPaper);
    EXPECT_EQ(screen_.at(0, 1), 0x000000u);
    DeleteDC(dc);
}

TEST_F(SurfaceDc, GeometryFollowsAMovedWindow) {
    const HDC dc = ppc::gdi::createSurfaceDC(&screen_, POINT{0, 0}, RECT{0, 0, 4, 4}, {});
    ASSERT_TRUE(ppc::gdi::setSurfaceDCGeometry(dc, POINT{10, 5}, RECT{10, 5, 20, 15}));
    SetPixel(dc, 0, 0, RGB(0, 0, 255));
    EXPECT_EQ(screen_.at(10, 5), 0x0000FFu);
    EXPECT_EQ(screen_.at(0, 0), kPaper);

    const HDC memory = CreateCompatibleDC(dc);
    EXPECT_EQ(GetObjectType(memory), static_cast<DWORD>(OBJ_MEMDC));
    SetLastError(0);
    EXPECT_FALSE(ppc::gdi::setSurfaceDCGeometry(memory, POINT{0, 0}, RECT{}));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(ppc::gdi::createSurfaceDC(nullptr, POINT{}, RECT{}, {}), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    DeleteDC(memory);
    DeleteDC(dc);
}

TEST_F(SurfaceDc, AClipBeyondTheSurfaceIsCutToIt) {
    const HDC dc = ppc::gdi::createSurfaceDC(&screen_, POINT{-5, -5}, RECT{-100, -100, 100, 100}, {});
    const RECT huge{-50, -50, 500, 500};
    EXPECT_TRUE(FillRect(dc, &huge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    for (const std::uint32_t pixel : screen_.pixels) ASSERT_EQ(pixel, 0x000000u);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0)) << "logical (5, 5) is surface (0, 0)";
    EXPECT_EQ(GetPixel(dc, 4, 5), CLR_INVALID);
    DeleteDC(dc);
}

}  // namespace
