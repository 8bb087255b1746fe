// Reading PNG snapshots back, to check what a person would see by its pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/surface.h"

namespace testing_support {

// Answers false when the file is missing or is not a PNG of 8-bit RGB or RGBA.
bool readPng(const std::filesystem::path& file, ppc::Surface* image);

// "#RRGGBB" of a pixel, for readable failure messages.
std::string pixelName(std::uint32_t pixel);
inline std::string pixelAt(const ppc::Surface& image, int x, int y) {
    return image.contains(x, y) ? pixelName(image.at(x, y)) : "outside";
}
inline std::string rgb(int r, int g, int b) {
    return pixelName(static_cast<std::uint32_t>((r << 16) | (g << 8) | b));
}

}  // namespace testing_support
