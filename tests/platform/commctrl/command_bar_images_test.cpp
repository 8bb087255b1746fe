// The command bar's images: CommandBar_AddBitmap and TB_ADDBITMAP, and how the images are drawn.
// Sources: documented behaviour of CommandBar_AddBitmap and TB_ADDBITMAP, unless a test says otherwise; how it looks,
// in pixels, is the layer's choice, drawn for the program's screens.
#include <gtest/gtest.h>

#include "command_bar_fixture.h"
#include "command_bar_test_resources.h"
#include "core/faults.h"
#include "gdi/layer_gdi.h"

namespace commctrl_testing {

namespace {

using shell_testing::sysColour;

class CommandBarImagesTest : public CommandBarTest {};

TEST_F(CommandBarImagesTest, FailuresAnswerMinusOneWithTheirError) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    const HWND gone = makeWindow("gone", WS_POPUP, 0, 0, 10, 10);
    DestroyWindow(gone);
    struct Case {
        const char* what;
        HWND bar;
        HINSTANCE module;
        int id, count, width, height;
        DWORD error;
    };
    const Case cases[] = {
        {"a null bar", nullptr, module, IDB_TEST_STRIP, 3, 16, 16, ERROR_INVALID_WINDOW_HANDLE},
        {"a destroyed window", gone, module, IDB_TEST_STRIP, 3, 16, 16, ERROR_INVALID_WINDOW_HANDLE},
        {"a window that is no command bar", main_, module, IDB_TEST_STRIP, 3, 16, 16, ERROR_INVALID_PARAMETER},
        {"a missing bitmap", bar_, module, 9999, 3, 16, 16, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a handle that is no module", bar_, reinterpret_cast<HINSTANCE>(main_), IDB_TEST_STRIP, 3, 16, 16,
         ERROR_INVALID_HANDLE},
        {"more images than the strip holds", bar_, module, IDB_TEST_STRIP, 4, 16, 16, ERROR_INVALID_PARAMETER},
        {"images taller than the strip", bar_, module, IDB_TEST_STRIP, 3, 16, 17, ERROR_INVALID_PARAMETER},
        {"no image", bar_, module, IDB_TEST_STRIP, 0, 16, 16, ERROR_INVALID_PARAMETER},
        {"images of no width", bar_, module, IDB_TEST_STRIP, 3, 0, 16, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(CommandBar_AddBitmap(c.bar, c.module, c.id, c.count, c.width, c.height), -1) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    ASSERT_TRUE(ppc::faults::configure("CommandBar_AddBitmap=14"));
    EXPECT_EQ(CommandBar_AddBitmap(bar_, module, IDB_TEST_STRIP, 3, 16, 16), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OUTOFMEMORY)) << "the fault's code";
}

TEST_F(CommandBarImagesTest, EachStripAnswersTheIndexOfItsFirstImage) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    EXPECT_EQ(CommandBar_AddBitmap(bar_, module, IDB_TEST_STRIP, 3, 16, 16), 0);
    EXPECT_EQ(CommandBar_AddBitmap(bar_, module, IDB_TEST_STRIP, 2, 16, 16), 3) << "cut from the strip's left";
    TBADDBITMAP fromModule{module, IDB_TEST_STRIP};
    EXPECT_EQ(SendMessageW(bar_, TB_ADDBITMAP, 3, reinterpret_cast<LPARAM>(&fromModule)), 5);
    HBITMAP own = LoadBitmapW(module, MAKEINTRESOURCEW(IDB_TEST_STRIP));
    TBADDBITMAP fromHandle{nullptr, reinterpret_cast<UINT_PTR>(own)};
    EXPECT_EQ(SendMessageW(bar_, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&fromHandle)), 8)
        << "a bitmap of the caller's";
    EXPECT_EQ(GetObjectType(own), static_cast<DWORD>(OBJ_BITMAP)) << "which stays the caller's";
    DeleteObject(own);
    EXPECT_EQ(SendMessageW(bar_, TB_ADDBITMAP, 1, 0), -1) << "no TBADDBITMAP";
}

// The strip's pixels show as they are, its light grey ground as the button's face.
TEST_F(CommandBarImagesTest, ImagesAreDrawnCentredWithTheirGroundShowingTheFace) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    ASSERT_EQ(CommandBar_AddBitmap(bar_, module, IDB_TEST_STRIP, 3, 16, 16), 0);
    ASSERT_TRUE(addButtons({imageButton(0, 1), imageButton(1, 2), imageButton(2, 3)}));
    pump();
    HBITMAP strip = LoadBitmapW(module, MAKEINTRESOURCEW(IDB_TEST_STRIP));
    const ppc::Surface* pixels = ppc::gdi::bitmapPixels(strip);
    ASSERT_NE(pixels, nullptr);
    int differences = 0, ground = 0;
    for (int image = 0; image < 3; ++image) {
        // Button `image` spans x 24 * image to 24 * (image + 1), y 295 to 320: its image at (+4, 299).
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const std::uint32_t drawn = screenPixel(24 * image + 4 + x, 299 + y);
                const std::uint32_t source = pixels->at(16 * image + x, y);
                differences += drawn != source ? 1 : 0;
                ground += source == 0xC0C0C0u ? 1 : 0;
            }
        }
    }
    DeleteObject(strip);
    EXPECT_EQ(differences, 0) << "on the bar's own light grey";
    EXPECT_GT(ground, 100);
    EXPECT_EQ(screenPixel(2, 300), sysColour(COLOR_BTNFACE)) << "the margin beside the image";
}

}  // namespace

}  // namespace commctrl_testing
