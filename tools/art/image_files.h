// The files the art generator writes: BMP (24 and 4 bits), ICO (16 colours) and PNG.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "raster.h"

namespace art {

struct PaletteEntry {
    std::uint8_t red = 0, green = 0, blue = 0;
};
using Palette16 = std::array<PaletteEntry, 16>;

// The standard 16 colours of 4-bit images, in their usual order (0 black ... 15 white).
Palette16 standardPalette();

// An image of palette indices, one byte a pixel, rows from the top.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    std::vector<std::uint8_t> transparent;  // icons only: 1 where the AND mask is set
};

// Each answers false, having said why on standard error, when the file cannot be written.
bool writeBmp24(const std::string& path, const Image& image);
bool writeBmp4(const std::string& path, const IndexedImage& image, const Palette16& palette);
bool writeIco(const std::string& path, const std::vector<IndexedImage>& images, const Palette16& palette);
bool writePng(const std::string& path, const Image& image);

}  // namespace art
