// Our 0x00RRGGBB words in the X server's pixel format, for the images the window sends.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace ppc::display::x11 {

class PixelFormat {
public:
    // The format of a true-colour visual's images at `depth`; false for any other visual, or for
    // one whose images have no whole number of bytes a pixel.
    bool read(Display* display, const Visual* visual, int depth);

    int depth() const { return depth_; }
    // Our own words as they stand: 32 bits a pixel, red in bits 16-23, in the host's byte order.
    bool isOurs() const;
    int bytesPerLine(int width) const;
    int bytesPerPixel() const { return bitsPerPixel_ / 8; }
    // The server's pixel value for one of our 0x00RRGGBB colours.
    unsigned long valueOf(std::uint32_t pixel) const;

    // An image of width x height over `data` in this format and the host's byte order; false when
    // Xlib refuses it.
    bool describe(XImage* image, int width, int height, char* data) const;

    // `count` screen pixels, each `repeat` times over, in the image's format and byte order.
    void writeRow(const std::uint32_t* from, int count, int repeat, const XImage& image, unsigned char* out) const;

private:
    struct Channel {
        int shift = 0;
        unsigned long largest = 255;
    };
    static Channel channelOf(unsigned long mask);

    int depth_ = 24;
    int bitsPerPixel_ = 32;
    int scanlinePad_ = 32;
    unsigned long redMask_ = 0xFF0000, greenMask_ = 0xFF00, blueMask_ = 0xFF;
    Channel red_, green_, blue_;
};

}  // namespace ppc::display::x11
