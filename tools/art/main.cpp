// Build tool: writes the board bitmaps, the toolbar strip, the icon and its PNG forms.
#include <cstdio>
#include <string>

#include "art.h"

namespace {

struct Peg {
    const char* file;
    int red, green, blue;
};

// In palette order, as the board's bitmaps are numbered.
constexpr Peg kPegs[] = {
    {"peg_white.bmp", 255, 255, 255}, {"peg_black.bmp", 0, 0, 0},     {"peg_yellow.bmp", 255, 255, 0},
    {"peg_red.bmp", 255, 0, 0},       {"peg_pink.bmp", 255, 128, 255}, {"peg_blue.bmp", 0, 0, 160},
    {"peg_green.bmp", 0, 144, 0},     {"peg_grey.bmp", 128, 128, 128}, {"peg_orange.bmp", 255, 160, 92},
};

constexpr int kPngSizes[] = {16, 32, 48, 64, 128, 256};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vornik_make_art OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    bool written = true;
    for (const Peg& peg : kPegs)
        written &= art::writeBmp24(folder + peg.file, art::pegBitmap(art::rgb(peg.red, peg.green, peg.blue)));
    written &= art::writeBmp24(folder + "empty_hole.bmp", art::emptyHoleBitmap());
    written &= art::writeBmp24(folder + "mark_well_placed.bmp", art::markerBitmap(art::rgb(0, 0, 0)));
    written &= art::writeBmp24(folder + "mark_misplaced.bmp", art::markerBitmap(art::rgb(255, 255, 255)));
    written &= art::writeBmp4(folder + "toolbar.bmp", art::toolbarStrip(), art::standardPalette());
    written &= art::writeIco(folder + "vornik.ico", {art::iconImage(32), art::iconImage(16)}, art::iconPalette());
    for (int size : kPngSizes)
        written &= art::writePng(folder + "vornik_" + std::to_string(size) + ".png", art::iconPicture(size));
    return written ? 0 : 1;
}
