// Build tool: writes the board bitmaps, the toolbar strip, the icon and its PNG forms.
#include <cstdio>
#include <string>

#include "art.h"

namespace {

struct Peg {
    const char* file;
    art::PegLook look;
};

constexpr art::Colour kBlack = art::rgb(0, 0, 0);
constexpr art::Colour kWhite = art::rgb(255, 255, 255);

// In palette order, as the board's bitmaps are numbered; the n-th carries the number n. Each number
// is in the ink that stands out most from its ball; orange, close to the background, has a rim.
constexpr Peg kPegs[] = {
    {"peg_white.bmp", {art::rgb(255, 255, 255), kBlack, {}}},
    {"peg_black.bmp", {art::rgb(0, 0, 0), kWhite, {}}},
    {"peg_yellow.bmp", {art::rgb(255, 255, 0), kBlack, {}}},
    {"peg_red.bmp", {art::rgb(255, 0, 0), kWhite, {}}},
    {"peg_pink.bmp", {art::rgb(255, 128, 255), kBlack, {}}},
    {"peg_blue.bmp", {art::rgb(0, 0, 160), kWhite, {}}},
    {"peg_green.bmp", {art::rgb(0, 144, 0), kWhite, {}}},
    {"peg_grey.bmp", {art::rgb(128, 128, 128), kWhite, {}}},
    {"peg_orange.bmp", {art::rgb(255, 160, 92), kBlack, art::rgb(150, 60, 0)}},
};

// The desktop's icon sizes, then the web manifest's.
constexpr int kPngSizes[] = {16, 32, 48, 64, 128, 256, 192, 512};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vornik_make_art OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    bool written = true;
    int number = 1;
    for (const Peg& peg : kPegs) written &= art::writeBmp24(folder + peg.file, art::pegBitmap(peg.look, number++));
    written &= art::writeBmp24(folder + "empty_hole.bmp", art::emptyHoleBitmap());
    written &= art::writeBmp24(folder + "mark_well_placed.bmp", art::markerBitmap(art::rgb(0, 0, 0)));
    written &= art::writeBmp24(folder + "mark_misplaced.bmp", art::markerBitmap(art::rgb(255, 255, 255)));
    written &= art::writeBmp4(folder + "toolbar.bmp", art::toolbarStrip(), art::standardPalette());
    written &= art::writeIco(folder + "vornik.ico", {art::iconImage(32), art::iconImage(16)}, art::iconPalette());
    for (int size : kPngSizes)
        written &= art::writePng(folder + "vornik_" + std::to_string(size) + ".png", art::iconPicture(size));
    return written ? 0 : 1;
}
