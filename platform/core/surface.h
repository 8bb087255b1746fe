// A 24-bit image in memory: the emulated screen, and every bitmap behind a GDI handle.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

namespace ppc {

// Pixels are 0x00RRGGBB words, row by row from the top; COLORREF (0x00BBGGRR) is converted at
// the drawing calls.
struct Surface {
    Surface() = default;
    Surface(int width, int height, std::uint32_t fill = 0x000000);

    // Only for a pixel of the surface: one past a row's end would silently be the next row's first.
    std::uint32_t at(int x, int y) const {
        assert(contains(x, y));
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    std::uint32_t& at(int x, int y) {
        assert(contains(x, y));
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    // Grows the changed area, which the display presents and then clears (exclusive bounds).
    void markChanged(int left, int top, int right, int bottom);
    bool hasChanges() const { return changedRight > changedLeft && changedBottom > changedTop; }
    void clearChanges() { changedLeft = changedTop = changedRight = changedBottom = 0; }

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    int changedLeft = 0, changedTop = 0, changedRight = 0, changedBottom = 0;
};

inline std::uint32_t pixelFromColorRef(std::uint32_t colorRef) {
    return ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}
inline std::uint32_t colorRefFromPixel(std::uint32_t pixel) {
    return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

}  // namespace ppc
