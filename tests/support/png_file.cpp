// PNG reading with libpng's simplified API.
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace testing_support {

bool readPng(const std::filesystem::path& file, ppc::Surface* image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) return false;
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    *image = ppc::Surface(static_cast<int>(png.width), static_cast<int>(png.height));
    for (std::size_t i = 0; i < image->pixels.size(); ++i) {
        image->pixels[i] = (static_cast<std::uint32_t>(bytes[3 * i]) << 16) |
                           (static_cast<std::uint32_t>(bytes[3 * i + 1]) << 8) | bytes[3 * i + 2];
    }
    return true;
}

std::string pixelName(std::uint32_t pixel) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", pixel & 0xFFFFFFu);
    return text;
}

}  // namespace testing_support
