// The toolbar strip, drawn pixel by pixel: new game, check the row, give up.
#include <string_view>

#include "art.h"

namespace art {

namespace {

// The side of each square image and also the length of each string below, so the drawings must
// change along with it.
constexpr int kSide = 16;

// '.' the light grey ground, K black, W white, g dark grey, R red, r dark red.
constexpr std::string_view kImages[3][kSide] = {
    {
        "................",
        "..KKKKKKKKK.....",
        "..KWWWWWWWKK....",
        "..KWWWWWWWKWK...",
        "..KWWWWWWWKWWK..",
        "..KWWWWWWWKKKK..",
        "..KWgggggggWWK..",
        "..KWWWWWWWWWWK..",
        "..KWggggggWWWK..",
        "..KWWWWWWWWWWK..",
        "..KWgggggggWWK..",
        "..KWWWWWWWWWWK..",
        "..KWggggWWWWWK..",
        "..KWWWWWWWWWWK..",
        "..KKKKKKKKKKKK..",
        "................",
    },
    {
        "................",
        "................",
        "..............R.",
        ".............RRr",
        "............RRRr",
        "...........RRRr.",
        "..........RRRr..",
        ".R.......RRRr...",
        ".RR.....RRRr....",
        ".RRR...RRRr.....",
        "..RRR.RRRr......",
        "...RRRRRr.......",
        "....RRRr........",
        ".....Rr.........",
        "................",
        "................",
    },
    {
        "................",
        "......RRRRR.....",
        ".....RRRRRRR....",
        "....RRR...RRR...",
        "....RRR...RRRr..",
        "....rr....RRRr..",
        ".........RRRr...",
        "........RRRr....",
        ".......RRRr.....",
        ".......RRRr.....",
        "........rrr.....",
        "................",
        ".......RRR......",
        ".......RRRr.....",
        "........rrr.....",
        "................",
    },
};

// The numbers are positions in standardPalette, so the strip has to be written with that palette;
// under iconPalette the same indices would show other colours. Any character without a case of its
// own becomes the ground, as '.' does.
std::uint8_t paletteIndex(char code) {
    switch (code) {
        case 'K': return 0;
        case 'r': return 1;
        case 'g': return 8;
        case 'R': return 9;
        case 'W': return 15;
        default: return 7;  // light grey
    }
}

}  // namespace

IndexedImage toolbarStrip() {
    IndexedImage strip;
    // The three images stand side by side, 48 pixels across, in the order of kImages.
    strip.width = kSide * 3;
    strip.height = kSide;
    // Only the indices are filled. `transparent` stays empty because the ground is an ordinary
    // colour here, and a 4-bit BMP stores no mask.
    strip.indices.resize(static_cast<std::size_t>(strip.width * strip.height));
    // A row of the strip runs through all three images, so each image is shifted right by its
    // number times 16. The tip of the check mark, row 2 and column 14 of image 1, goes to 2 * 48 +
    // 16 + 14 = 126 and gets index 9.
    for (int image = 0; image < 3; ++image)
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                strip.indices[static_cast<std::size_t>(y * strip.width + image * kSide + x)] = paletteIndex(
                    kImages[image][y][static_cast<std::size_t>(x)]);
    return strip;
}

}  // namespace art
