// Test tool: writes the images of test_resources.rc, whose pixels the tests know.
#include <cstdio>
#include <string>

#include "image_files.h"

namespace {

// 3 x 2, so that every row is padded: red, green, blue above; white, black, (10, 20, 30) below.
art::Image rgbImage() {
    art::Image image(3, 2, art::rgb(0, 0, 0));
    const art::Colour colours[6] = {art::rgb(255, 0, 0),     art::rgb(0, 255, 0), art::rgb(0, 0, 255),
                                    art::rgb(255, 255, 255), art::rgb(0, 0, 0),   art::rgb(10, 20, 30)};
    for (int i = 0; i < 6; ++i) image.at(i % 3, i / 3) = {colours[i], 1};
    return image;
}

// 5 x 3 in 16 colours: pixel (x, y) has index (x + 5 * y) % 16.
art::IndexedImage paletteImage() {
    art::IndexedImage image;
    image.width = 5;
    image.height = 3;
    for (int i = 0; i < 15; ++i) image.indices.push_back(static_cast<std::uint8_t>(i % 16));
    return image;
}

// Red on the left, blue on the right, the top-left 8 x 8 transparent; the 16 x 16 all green.
art::IndexedImage iconImage(int size) {
    art::IndexedImage image;
    image.width = image.height = size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image.indices.push_back(size == 16 ? 10 : x < size / 2 ? 9 : 12);
            image.transparent.push_back(size == 32 && x < 8 && y < 8 ? 1 : 0);
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_test_images OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    bool written = art::writeBmp24(folder + "rgb.bmp", rgbImage());
    written &= art::writeBmp4(folder + "palette.bmp", paletteImage(), art::standardPalette());
    written &= art::writeIco(folder + "sample.ico", {iconImage(16), iconImage(32)}, art::standardPalette());
    return written ? 0 : 1;
}
