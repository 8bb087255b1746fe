// Device-independent bitmaps as resources hold them: a BITMAPINFOHEADER, a palette, then rows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/surface.h"

namespace ppc::resources {

struct DibImage {
    Surface pixels;
    // Icons only: one entry a pixel, 1 where the AND mask makes it transparent.
    std::vector<std::uint8_t> transparent;
};

enum class DibForm {
    Bitmap,  // a BITMAP resource: rows bottom-up, or top-down for a negative height
    Icon,    // an ICON resource: twice the height, the colour rows, then the 1-bit AND mask
};

// Decodes 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed. False for anything else and for
// data too short for what its header announces.
bool decodeDib(std::span<const unsigned char> data, DibForm form, DibImage* image);

}  // namespace ppc::resources
