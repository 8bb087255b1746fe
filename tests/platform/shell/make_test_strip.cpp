// Test tool: writes the image strip of the shell and command bar tests, three 16 x 16 images whose
// pixels the tests know.
#include <cstdio>
#include <string>

#include "image_files.h"

namespace {

// On the toolbars' light grey ground (index 7), a 12 x 12 square from (2, 2) in each image:
// red (9), green (10) and blue (12), in that order.
art::IndexedImage strip() {
    constexpr int kSquares[3] = {9, 10, 12};
    art::IndexedImage image;
    image.width = 48;
    image.height = 16;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 48; ++x) {
            const int inImage = x % 16;
            const bool square = inImage >= 2 && inImage < 14 && y >= 2 && y < 14;
            image.indices.push_back(static_cast<std::uint8_t>(square ? kSquares[x / 16] : 7));
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_test_strip OUTPUT_FOLDER\n");
        return 2;
    }
    return art::writeBmp4(std::string(argv[1]) + "/strip.bmp", strip(), art::standardPalette()) ? 0 : 1;
}
