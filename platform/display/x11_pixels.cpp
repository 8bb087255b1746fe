// Converting screen pixels for XPutImage: as they stand in the usual case, shifted and packed otherwise.
#include "x11_pixels.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstring>

namespace ppc::display::x11 {

namespace {

// Turns 0x00RRGGBB words into the pixel layout the X server uses for one visual. read() comes
// first, as it fills the masks, sizes and channels the rest work from. describe() wraps a caller's
// buffer as an XImage without copying it, and writeRow() fills such a buffer a row at a time,
// through valueOf() unless the words can go as they stand.
constexpr int kHostOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

}  // namespace

PixelFormat::Channel PixelFormat::channelOf(unsigned long mask) {
    Channel channel;
    // For 0xF800 the shift is 11 and the largest value 31. An empty mask is kept apart because
    // countr_zero(0) is the type's full width, and shifting by that is undefined.
    channel.shift = mask ? std::countr_zero(mask) : 0;
    channel.largest = mask ? mask >> channel.shift : 1;
    return channel;
}

bool PixelFormat::read(Display* display, const Visual* visual, int depth) {
    if (visual->c_class != TrueColor) return false;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    if (!formats) return false;
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
        if (formats[i].depth != depth) continue;
        found = true;
        bitsPerPixel_ = formats[i].bits_per_pixel;
        scanlinePad_ = formats[i].scanline_pad;
    }
    XFree(formats);
    // writeRow() packs a pixel into at most four whole bytes, and bytesPerLine() counts the pad in
    // bytes, so other sizes are refused.
    const bool wholeBytes = bitsPerPixel_ == 8 || bitsPerPixel_ == 16 || bitsPerPixel_ == 24 || bitsPerPixel_ == 32;
    if (!found || !wholeBytes || scanlinePad_ <= 0 || scanlinePad_ % 8 != 0) return false;
    depth_ = depth;
    redMask_ = visual->red_mask;
    greenMask_ = visual->green_mask;
    blueMask_ = visual->blue_mask;
    red_ = channelOf(redMask_);
    green_ = channelOf(greenMask_);
    blue_ = channelOf(blueMask_);
    return true;
}

bool PixelFormat::isOurs() const {
    return bitsPerPixel_ == 32 && redMask_ == 0xFF0000 && greenMask_ == 0xFF00 && blueMask_ == 0xFF;
}

int PixelFormat::bytesPerLine(int width) const {
    const int bits = width * bitsPerPixel_;
    // Rounds up to the pad: 3 pixels of 24 bits are 72 bits, which a pad of 32 makes 3 units, or
    // 12 bytes.
    return (bits + scanlinePad_ - 1) / scanlinePad_ * (scanlinePad_ / 8);
}

bool PixelFormat::describe(XImage* image, int width, int height, char* data) const {
    *image = XImage{};
    image->width = width;
    image->height = height;
    image->format = ZPixmap;
    image->data = data;
    // XPutImage swaps the bytes itself when the server's order differs.
    image->byte_order = kHostOrder;
    image->bitmap_unit = 32;
    image->bitmap_bit_order = kHostOrder;
    image->bitmap_pad = scanlinePad_;
    image->depth = depth_;
    image->bytes_per_line = bytesPerLine(width);
    image->bits_per_pixel = bitsPerPixel_;
    image->red_mask = redMask_;
    image->green_mask = greenMask_;
    image->blue_mask = blueMask_;
    return XInitImage(image) != 0;
}

unsigned long PixelFormat::valueOf(std::uint32_t pixel) const {
    const auto scaled = [](std::uint32_t eightBits, const Channel& channel) {
        // Adding 127 rounds to the nearest: 128 in a five-bit channel gives (128 * 31 + 127) / 255
        // = 16.
        return (eightBits * channel.largest + 127) / 255 << channel.shift;
    };
    return scaled((pixel >> 16) & 0xFF, red_) | scaled((pixel >> 8) & 0xFF, green_) | scaled(pixel & 0xFF, blue_);
}

void PixelFormat::writeRow(const std::uint32_t* from, int count, int repeat, const XImage& image,
                           unsigned char* out) const {
    // A shared image carries the server's byte order, so isOurs() alone does not settle that words
    // can be copied.
    if (isOurs() && image.byte_order == kHostOrder) {
        auto* words = reinterpret_cast<std::uint32_t*>(out);
        for (int x = 0; x < count; ++x) {
            for (int copy = 0; copy < repeat; ++copy) *words++ = from[x];
        }
        return;
    }
    const int bytes = bitsPerPixel_ / 8;
    const bool mostFirst = image.byte_order == MSBFirst;
    for (int x = 0; x < count; ++x) {
        const unsigned long value = valueOf(from[x]);
        unsigned char packed[4];
        for (int i = 0; i < bytes; ++i) {
            // The 16-bit value 0x8410 goes out as 84 10 with the most significant byte first,
            // otherwise as 10 84.
            const int shift = 8 * (mostFirst ? bytes - 1 - i : i);
            packed[i] = static_cast<unsigned char>(value >> shift);
        }
        for (int copy = 0; copy < repeat; ++copy, out += bytes)
            std::memcpy(out, packed, static_cast<std::size_t>(bytes));
    }
}

}  // namespace ppc::display::x11
