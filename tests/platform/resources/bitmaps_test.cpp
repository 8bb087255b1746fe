// LoadBitmapW: the test bitmaps' sizes and pixels as GDI holds them, and the failures.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>

#include <windows.h>

#include "core/faults.h"
#include "gdi/layer_gdi.h"
#include "res_builder.h"
#include "resources/module.h"
#include "test_resources.h"

using namespace resources_test;

namespace {

// The standard 16 colours as 0x00RRGGBB.
constexpr std::uint32_t kStandard[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                         0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                         0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

TEST(LoadBitmap, TwentyFourBitsKeepTheirPixels) {
    HBITMAP bitmap = LoadBitmapW(testModule(), u"SampleRgb");
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    const ppc::Surface* pixels = ppc::gdi::bitmapPixels(bitmap);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->pixels, (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x0A141E}));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(LoadBitmap, FourBitsGoThroughTheirPalette) {
    HBITMAP bitmap = LoadBitmapW(testModule(), MAKEINTRESOURCEW(IDB_SAMPLE_PALETTE));
    ASSERT_NE(bitmap, nullptr);
    const ppc::Surface* pixels = ppc::gdi::bitmapPixels(bitmap);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(pixels->width, 5);
    ASSERT_EQ(pixels->height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(pixels->at(x, y), kStandard[(x + 5 * y) % 16]) << x << "," << y;
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(LoadBitmap, FailuresSayWhy) {
    const unsigned char notABitmap[] = {1, 2, 3, 4};
    const auto image = ResBuilder().add(2, 5, notABitmap).bytes;
    HINSTANCE damaged = ppc::resources::openModule(image);
    ASSERT_NE(damaged, nullptr);
    const LoadFailure cases[] = {
        {"missing name", testModule(), MAKEINTRESOURCEW(21), ERROR_RESOURCE_NAME_NOT_FOUND},
        {"no such predefined bitmap", nullptr, MAKEINTRESOURCEW(IDB_SAMPLE_PALETTE), ERROR_RESOURCE_NAME_NOT_FOUND},
        {"forged module", reinterpret_cast<HINSTANCE>(0x777), MAKEINTRESOURCEW(IDB_SAMPLE_PALETTE),
         ERROR_INVALID_HANDLE},
        {"damaged data", damaged, MAKEINTRESOURCEW(5), ERROR_INVALID_DATA},
    };
    expectFailures([](HINSTANCE instance, LPCWSTR name) { return LoadBitmapW(instance, name) != nullptr; }, cases);
    ppc::resources::closeModule(damaged);
}

// The layer's own: faults on request.
TEST(LoadBitmap, FailsOnRequest) {
    ASSERT_TRUE(ppc::faults::configure("LoadBitmapW=8"));
    SetLastError(0);
    EXPECT_EQ(LoadBitmapW(testModule(), MAKEINTRESOURCEW(IDB_SAMPLE_PALETTE)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    ppc::faults::clear();
    HBITMAP bitmap = LoadBitmapW(testModule(), MAKEINTRESOURCEW(IDB_SAMPLE_PALETTE));
    EXPECT_NE(bitmap, nullptr);
    DeleteObject(bitmap);
}

}  // namespace
