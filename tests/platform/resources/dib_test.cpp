// DIB decoding, over hand-made headers: every depth, both row orders, the icon form, damage.
// Sources: the DIB's documented format (BITMAPINFOHEADER, its depths and palettes, bottom-up unless the height is
// negative, an icon's doubled height with its mask); refusing a damaged header is the layer's choice.
#include <gtest/gtest.h>

#include <vector>

#include "res_builder.h"
#include "resources/dib.h"

using namespace resources_test;
using ppc::resources::decodeDib;
using ppc::resources::DibForm;
using ppc::resources::DibImage;

namespace {

struct Dib {
    int width = 2, height = 2, bits = 24;
    std::uint32_t compression = 0, coloursUsed = 0;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    std::vector<unsigned char> rows;     // as stored, padding included

    std::vector<unsigned char> bytes() const {
        std::vector<unsigned char> out;
        putDword(out, 40);
        putDword(out, static_cast<std::uint32_t>(width));
        putDword(out, static_cast<std::uint32_t>(height));
        putWord(out, 1);
        putWord(out, static_cast<std::uint32_t>(bits));
        putDword(out, compression);
        putDword(out, static_cast<std::uint32_t>(rows.size()));
        putDword(out, 0);
        putDword(out, 0);
        putDword(out, coloursUsed);
        putDword(out, 0);
        for (std::uint32_t colour : palette) putDword(out, colour);
        out.insert(out.end(), rows.begin(), rows.end());
        return out;
    }
};

const std::vector<std::uint32_t> kTwoColours = {0x102030, 0xFFEEDD};

TEST(Dib, DecodesEveryDepthBottomUp) {
    struct Case {
        const char* what;
        Dib dib;
        std::vector<std::uint32_t> expected;  // rows from the top
    };
    const std::vector<std::uint32_t> fourColours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    std::vector<std::uint32_t> fullPalette(256, 0x123456);
    fullPalette[200] = 0xABCDEF;
    const Case cases[] = {
        {"1 bit, 3 wide",
         {3, 2, 1, 0, 0, kTwoColours, {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0}},
         {0x102030, 0xFFEEDD, 0x102030, 0xFFEEDD, 0x102030, 0xFFEEDD}},
        {"4 bits, odd width", {3, 1, 4, 0, 4, fourColours, {0x12, 0x30, 0, 0}}, {0xFF0000, 0x00FF00, 0x0000FF}},
        {"4 bits, index past the palette", {2, 1, 4, 0, 2, kTwoColours, {0x1F, 0, 0, 0}}, {0xFFEEDD, 0x000000}},
        {"8 bits", {1, 1, 8, 0, 0, fullPalette, {200, 0, 0, 0}}, {0xABCDEF}},
        {"16 bits, 5-5-5", {2, 1, 16, 0, 0, {}, {0x00, 0x7C, 0x1F, 0x00}}, {0xFF0000, 0x0000FF}},
        {"24 bits, padded rows", {1, 2, 24, 0, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0}}, {0x060504, 0x030201}},
        {"32 bits", {1, 1, 32, 0, 0, {}, {1, 2, 3, 0xFF}}, {0x030201}},
    };
    for (const Case& c : cases) {
        DibImage image;
        ASSERT_TRUE(decodeDib(c.dib.bytes(), DibForm::Bitmap, &image)) << c.what;
        ASSERT_EQ(image.pixels.width, c.dib.width) << c.what;
        ASSERT_EQ(image.pixels.height, c.dib.height) << c.what;
        EXPECT_EQ(image.pixels.pixels, c.expected) << c.what;
    }
}

TEST(Dib, NegativeHeightIsTopDown) {
    Dib dib{1, -2, 24, 0, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0}};
    DibImage image;
    ASSERT_TRUE(decodeDib(dib.bytes(), DibForm::Bitmap, &image));
    EXPECT_EQ(image.pixels.height, 2);
    EXPECT_EQ(image.pixels.pixels, (std::vector<std::uint32_t>{0x030201, 0x060504}));
}

TEST(Dib, IconFormHasTwiceTheHeightAndAMask) {
    // 2 x 2 in one bit: colour rows, then mask rows (bottom-up): bottom-left clear, top-right clear.
    Dib dib{2,
            4,
            1,
            0,
            0,
            kTwoColours,
            {0b01000000, 0, 0, 0, 0b10000000, 0, 0, 0, 0b10000000, 0, 0, 0, 0b01000000, 0, 0, 0}};
    DibImage image;
    ASSERT_TRUE(decodeDib(dib.bytes(), DibForm::Icon, &image));
    EXPECT_EQ(image.pixels.height, 2);
    EXPECT_EQ(image.pixels.pixels, (std::vector<std::uint32_t>{0xFFEEDD, 0x102030, 0x102030, 0xFFEEDD}));
    EXPECT_EQ(image.transparent, (std::vector<std::uint8_t>{0, 1, 1, 0}));
}

TEST(Dib, DamagedHeadersAreRefused) {
    struct Case {
        const char* what;
        Dib dib;
        DibForm form;
    };
    const std::vector<unsigned char> oneRow = {1, 2, 3, 0};
    // clang-format off
    const Case cases[] = {
        {"3 bits per pixel",         {1, 1, 3, 0, 0, {}, oneRow},                              DibForm::Bitmap},
        {"run-length compressed",    {1, 1, 8, 1, 0, std::vector<std::uint32_t>(256), oneRow}, DibForm::Bitmap},
        {"no width",                 {0, 1, 24, 0, 0, {}, oneRow},                             DibForm::Bitmap},
        {"no height",                {1, 0, 24, 0, 0, {}, oneRow},                             DibForm::Bitmap},
        {"huge",                     {100000, 100000, 24, 0, 0, {}, oneRow},                   DibForm::Bitmap},
        {"rows missing",             {1, 2, 24, 0, 0, {}, oneRow},                             DibForm::Bitmap},
        {"palette missing",          {1, 1, 8, 0, 0, {}, oneRow},                              DibForm::Bitmap},
        {"more colours than can be", {1, 1, 8, 0, 100000, {}, oneRow},                         DibForm::Bitmap},
        {"icon of odd height",       {1, 3, 24, 0, 0, {}, std::vector<unsigned char>(24)},     DibForm::Icon},
        {"icon without its mask",    {1, 2, 24, 0, 0, {}, oneRow},                             DibForm::Icon},
        {"icon top-down",            {1, -2, 24, 0, 0, {}, std::vector<unsigned char>(8)},     DibForm::Icon},
    };
    // clang-format on
    for (const Case& c : cases) {
        DibImage image;
        EXPECT_FALSE(decodeDib(c.dib.bytes(), c.form, &image)) << c.what;
    }
    // And a header cut short anywhere.
    const auto whole = Dib{1, 1, 24, 0, 0, {}, oneRow}.bytes();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        DibImage image;
        EXPECT_FALSE(decodeDib(cut, DibForm::Bitmap, &image)) << length;
    }
}

}  // namespace
