// Decoding DIBs with every size checked against the data, so that a damaged resource fails.
#include "resources/dib.h"

#include "core/le_reader.h"

namespace ppc::resources {

namespace {

constexpr std::uint32_t kBiRgb = 0;
// Far beyond any resource of the device, and small enough that no size computation overflows.
constexpr std::int64_t kLargestSide = 4096;

// A colour stored blue, green, red at `offset`, as 0x00RRGGBB.
std::uint32_t colourAt(std::span<const unsigned char> bytes, std::size_t offset) {
    LeReader in(bytes, offset);
    const std::uint32_t greenBlue = in.u16();
    return greenBlue | static_cast<std::uint32_t>(in.u8()) << 16;
}

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0;  // of the colour image, whatever the form
    bool topDown = false;
    int bitsPerPixel = 0;
    std::size_t paletteOffset = 0;
    std::size_t paletteEntries = 0;
    std::size_t bitsOffset = 0;
};

std::size_t rowBytes(std::int64_t width, int bitsPerPixel) {
    return static_cast<std::size_t>((width * bitsPerPixel + 31) / 32 * 4);
}

bool readHeader(std::span<const unsigned char> data, DibForm form, Header* header) {
    if (data.size() < 40) return false;
    LeReader in(data);
    const std::uint32_t headerSize = in.u32();
    if (headerSize < 40 || headerSize > data.size()) return false;
    header->width = static_cast<std::int32_t>(in.u32());
    std::int64_t height = static_cast<std::int32_t>(in.u32());
    const std::uint16_t planes = in.u16();
    header->bitsPerPixel = in.u16();
    const std::uint32_t compression = in.u32();
    in.skip(4 + 4 + 4);  // image size, horizontal and vertical resolution
    const std::uint32_t coloursUsed = in.u32();

    if (planes != 1 || compression != kBiRgb) return false;
    switch (header->bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32: break;
        default: return false;
    }
    if (form == DibForm::Icon) {
        if (height <= 0 || height % 2 != 0) return false;
        height /= 2;
    } else if (height < 0) {
        header->topDown = true;
        height = -height;
    }
    header->height = height;
    if (header->width <= 0 || header->width > kLargestSide || height == 0 || height > kLargestSide) return false;

    const std::size_t fullPalette = header->bitsPerPixel <= 8 ? std::size_t{1} << header->bitsPerPixel : 0;
    if (coloursUsed > 256) return false;
    header->paletteEntries = coloursUsed != 0 ? coloursUsed : fullPalette;
    header->paletteOffset = headerSize;
    if ((data.size() - headerSize) / 4 < header->paletteEntries) return false;
    header->bitsOffset = headerSize + header->paletteEntries * 4;

    std::size_t needed = rowBytes(header->width, header->bitsPerPixel) * static_cast<std::size_t>(height);
    if (form == DibForm::Icon) needed += rowBytes(header->width, 1) * static_cast<std::size_t>(height);
    return data.size() - header->bitsOffset >= needed;
}

// The colour of pixel x of a row, 0x00RRGGBB; an index past the palette is black.
std::uint32_t pixelOfRow(std::span<const unsigned char> data, const Header& header, std::size_t row, std::int64_t x) {
    const auto column = static_cast<std::size_t>(x);
    std::uint32_t index = 0;
    switch (header.bitsPerPixel) {
        case 1: index = (data[row + column / 8] >> (7 - column % 8)) & 1; break;
        case 4: index = (data[row + column / 2] >> (column % 2 == 0 ? 4 : 0)) & 0xF; break;
        case 8: index = data[row + column]; break;
        case 16: {
            const std::uint32_t value = LeReader(data, row + column * 2).u16();
            const auto expand = [](std::uint32_t five) { return (five << 3) | (five >> 2); };
            return (expand((value >> 10) & 31) << 16) | (expand((value >> 5) & 31) << 8) | expand(value & 31);
        }
        case 24: return colourAt(data, row + column * 3);
        default: return colourAt(data, row + column * 4);
    }
    if (index >= header.paletteEntries) return 0;
    return colourAt(data, header.paletteOffset + index * 4);
}

}  // namespace

bool decodeDib(std::span<const unsigned char> data, DibForm form, DibImage* image) {
    Header header;
    if (!readHeader(data, form, &header)) return false;
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    Surface pixels(width, height);
    const std::size_t stride = rowBytes(header.width, header.bitsPerPixel);
    for (int y = 0; y < height; ++y) {
        const int storedRow = header.topDown ? y : height - 1 - y;
        const std::size_t row = header.bitsOffset + static_cast<std::size_t>(storedRow) * stride;
        for (int x = 0; x < width; ++x) pixels.at(x, y) = pixelOfRow(data, header, row, x);
    }
    image->transparent.clear();
    if (form == DibForm::Icon) {
        const std::size_t maskStart = header.bitsOffset + stride * static_cast<std::size_t>(height);
        const std::size_t maskStride = rowBytes(header.width, 1);
        image->transparent.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            const std::size_t row = maskStart + static_cast<std::size_t>(height - 1 - y) * maskStride;
            for (int x = 0; x < width; ++x) {
                const auto column = static_cast<std::size_t>(x);
                image->transparent[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + column] =
                    (data[row + column / 8] >> (7 - column % 8)) & 1;
            }
        }
    }
    image->pixels = std::move(pixels);
    return true;
}

}  // namespace ppc::resources
