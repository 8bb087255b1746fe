// A memory DC with a colour bitmap for the GDI tests, read back pixel by pixel.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

#include "core/surface.h"

namespace gdi_testing {

// What the tests draw on: white, as a surface's pixel and as a COLORREF.
inline constexpr std::uint32_t kPaper = 0xFFFFFF;
inline constexpr COLORREF kPaperColour = RGB(255, 255, 255);

class DrawingBoard {
public:
    DrawingBoard(int width, int height, COLORREF fill);
    ~DrawingBoard();
    DrawingBoard(const DrawingBoard&) = delete;
    DrawingBoard& operator=(const DrawingBoard&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF at(int x, int y) const;
    // The smallest rectangle holding every pixel that is no longer `background`; empty if none.
    RECT inkBounds(COLORREF background) const;
    // Writes the board as a PNG in the test's output folder, for a person to look at a failure.
    std::string save(const std::string& name) const;

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ displaced_ = nullptr;
};

// Points text at the font the tests pin.
void pinTestFont();

}  // namespace gdi_testing
