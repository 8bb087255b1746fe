// Icons: transparent pixels leave the destination alone; sizes; stale handles.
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

constexpr COLORREF kGreen = RGB(0, 160, 0);

// A 4 x 2 red icon whose odd columns are transparent.
HICON stripedIcon() {
    ppc::Surface image(4, 2, 0xFF0000);
    std::vector<std::uint8_t> transparent(8);
    for (int i = 0; i < 8; ++i) transparent[static_cast<std::size_t>(i)] = (i % 4) % 2;
    return ppc::gdi::createIcon(image, transparent);
}

TEST(Icons, TransparentPixelsAreLeftAlone) {
    struct Case {
        const char* name;
        UINT flags;
        COLORREF opaquePixel;
        COLORREF clearPixel;
    };
    // clang-format off
    const Case cases[] = {
        {"DI_NORMAL", DI_NORMAL, RGB(255, 0, 0), kGreen},
        {"DI_IMAGE",  DI_IMAGE,  RGB(255, 0, 0), RGB(255, 0, 0)},
        {"DI_MASK",   DI_MASK,   RGB(0, 0, 0),   kGreen},
    };
    // clang-format on
    const HICON icon = stripedIcon();
    ASSERT_NE(icon, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingBoard board(8, 4, kGreen);
        ASSERT_TRUE(DrawIconEx(board.dc(), 2, 1, icon, 0, 0, 0, nullptr, c.flags));
        EXPECT_EQ(board.at(2, 1), c.opaquePixel);
        EXPECT_EQ(board.at(3, 1), c.clearPixel);
        EXPECT_EQ(board.at(4, 2), c.opaquePixel);
        EXPECT_EQ(board.at(6, 1), kGreen) << "outside the icon";
        EXPECT_EQ(board.at(2, 3), kGreen);
    }
    EXPECT_TRUE(ppc::gdi::destroyIcon(icon));
}

TEST(Icons, DrawIconUsesTheIconsSizeAndStretchedDrawingScales) {
    const HICON icon = stripedIcon();
    DrawingBoard board(10, 6, kGreen);
    ASSERT_TRUE(DrawIcon(board.dc(), 0, 0, icon));
    EXPECT_EQ(board.at(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(board.at(0, 2), kGreen);

    DrawingBoard large(10, 6, kGreen);
    ASSERT_TRUE(DrawIconEx(large.dc(), 0, 0, icon, 8, 4, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(large.at(1, 3), RGB(255, 0, 0)) << "each icon pixel becomes 2 x 2";
    EXPECT_EQ(large.at(2, 3), kGreen);

    int width = 0, height = 0;
    EXPECT_TRUE(ppc::gdi::iconSize(icon, &width, &height));
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
    const ppc::Surface* image = nullptr;
    const std::vector<std::uint8_t>* transparent = nullptr;
    ASSERT_TRUE(ppc::gdi::iconPixels(icon, &image, &transparent));
    EXPECT_EQ(image->at(1, 1), 0xFF0000u);
    EXPECT_EQ((*transparent)[1], 1);
    EXPECT_TRUE(ppc::gdi::destroyIcon(icon));

    SetLastError(0);
    EXPECT_FALSE(ppc::gdi::iconSize(icon, &width, &height));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ICON_HANDLE));
    EXPECT_FALSE(ppc::gdi::destroyIcon(icon));
    EXPECT_FALSE(ppc::gdi::iconPixels(icon, &image, &transparent));
    EXPECT_FALSE(DrawIcon(board.dc(), 0, 0, icon));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ICON_HANDLE));
}

// The layer's choice: an icon whose mask is not its size is refused.
TEST(Icons, AMaskOfTheWrongSizeIsRefused) {
    SetLastError(0);
    EXPECT_EQ(ppc::gdi::createIcon(ppc::Surface(4, 4), std::vector<std::uint8_t>(15)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(ppc::gdi::createIcon(ppc::Surface(), {}), nullptr);
}

}  // namespace
