// The drawing board of the GDI tests.
#include "drawing_board.h"

#include <filesystem>

#include "core/runtime.h"
#include "display/png_writer.h"
#include "gdi/layer_gdi.h"
#include "support/pinned_font.h"

namespace gdi_testing {

DrawingBoard::DrawingBoard(int width, int height, COLORREF fill) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    // A COLORREF keeps red in its low byte and a surface pixel keeps it in the high one, so the
    // fill colour is converted here and at() converts it back.
    bitmap_ = ppc::gdi::createBitmap(ppc::Surface(width, height, ppc::pixelFromColorRef(fill)));
    displaced_ = SelectObject(dc_, bitmap_);
}

DrawingBoard::~DrawingBoard() {
    // The bitmap must leave the DC before it can be deleted.
    SelectObject(dc_, displaced_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

COLORREF DrawingBoard::at(int x, int y) const {
    const ppc::Surface* pixels = ppc::gdi::bitmapPixels(bitmap_);
    // A point off the board gives CLR_INVALID, as GetPixel does, instead of reading past the
    // pixels.
    return pixels && pixels->contains(x, y) ? ppc::colorRefFromPixel(pixels->at(x, y)) : CLR_INVALID;
}

RECT DrawingBoard::inkBounds(COLORREF background) const {
    // The bounds start inside out, so the first ink pixel sets all four sides: one at (3, 2) gives
    // (3, 2)-(4, 3).
    RECT bounds{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (at(x, y) == background) continue;
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.top = std::min<LONG>(bounds.top, y);
            bounds.right = std::max<LONG>(bounds.right, x + 1);
            bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
        }
    }
    // Without ink, right is still 0 and left still the width.
    return bounds.right > bounds.left ? bounds : RECT{};
}

std::string DrawingBoard::save(const std::string& name) const {
    const std::string path = (std::filesystem::temp_directory_path() / (name + ".png")).string();
    const ppc::Surface* pixels = ppc::gdi::bitmapPixels(bitmap_);
    std::string error;
    // Failure comes back as text in place of the path, so a caller can print either.
    if (!pixels || !ppc::display::writePng(*pixels, path, &error)) return "(not saved: " + error + ")";
    return path;
}

void pinTestFont() {
    ppc::runtime().fontFile = testing_support::pinnedFontFile();
}

}  // namespace gdi_testing
