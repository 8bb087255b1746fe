// PNG writing through libpng's simplified API, on a stream we open so that errors name the cause;
// libpng is loaded with the first snapshot, which only scripts take.
#include "png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "../core/loaded_library.h"

namespace ppc::display {

namespace {

struct PngCalls {
    decltype(&png_image_write_to_stdio) writeToStdio = nullptr;
    decltype(&png_image_free) free = nullptr;

    template <class Each>
    void visit(Each&& each) {
        each(writeToStdio, "png_image_write_to_stdio");
        each(free, "png_image_free");
    }
};

bool fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

std::vector<unsigned char> rgbBytes(const Surface& image) {
    std::vector<unsigned char> bytes;
    bytes.reserve(image.pixels.size() * 3);
    for (const std::uint32_t pixel : image.pixels) {
        bytes.push_back(static_cast<unsigned char>(pixel >> 16));
        bytes.push_back(static_cast<unsigned char>(pixel >> 8));
        bytes.push_back(static_cast<unsigned char>(pixel));
    }
    return bytes;
}

}  // namespace

bool writePng(const Surface& image, const std::string& path, std::string* error) {
    if (image.width <= 0 || image.height <= 0) return fail(error, "the image is empty");
    if (path.empty()) return fail(error, "no file name");
    std::string why;
    const PngCalls* libpng = loadedLibrary<PngCalls>("libpng16.so.16", "libpng", &why);
    if (!libpng) return fail(error, why);

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail(error, path + ": " + std::strerror(errno));

    const std::vector<unsigned char> bytes = rgbBytes(image);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    const bool written = libpng->writeToStdio(&png, file, 0, bytes.data(), 0, nullptr) != 0;
    const std::string pngMessage = png.message;
    libpng->free(&png);
    // A full disk shows only when the buffered bytes are flushed.
    const bool closed = std::fclose(file) == 0;
    const int closeError = errno;
    if (written && closed) return true;
    // A half-written picture would be taken for a snapshot; a device such as /dev/full stays.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    return fail(error, path + ": " + (written ? std::strerror(closeError) : pngMessage));
}

}  // namespace ppc::display
