// Writing the art's files, little-endian and with rows bottom-up as the DIB formats keep them.
#include "image_files.h"

#include <cstdio>
#include <fstream>

#include <png.h>

namespace art {

namespace {

// Collects a file in memory, so that sizes and offsets are known before anything reaches the disk.
// Rows are padded relative to their own start, which the buffer keeps between calls.
class Bytes {
public:
    // Keeps only the low eight bits, so 256 is stored as 0.
    void byte(int value) { data.push_back(static_cast<std::uint8_t>(value)); }
    void word(unsigned value) {
        byte(static_cast<int>(value & 0xFF));
        byte(static_cast<int>((value >> 8) & 0xFF));
    }
    // The low half goes first: 2835, or 0x0B13, becomes 13 0B 00 00.
    void dword(std::uint32_t value) {
        word(value & 0xFFFF);
        word(value >> 16);
    }
    // Fills the row with zeros to a multiple of four bytes, then takes the end as the next row's
    // start. A 16-pixel mask row has two bytes and gets two more.
    void padRow() {
        while ((data.size() - rowStart) % 4 != 0) byte(0);
        rowStart = data.size();
    }
    // Needed after the headers: a BMP's pixels start at byte 54 or 118, neither a multiple of
    // four, so counting from the buffer's start would pad wrongly.
    void startRow() { rowStart = data.size(); }

    std::vector<std::uint8_t> data;

private:
    std::size_t rowStart = 0;
};

// Rounds the bits up to whole 32-bit units and must agree with what padRow produces: 48 pixels of
// 4 bits give 24 bytes, 16 pixels of 1 bit give 4.
std::uint32_t rowBytes(int width, int bits) {
    return static_cast<std::uint32_t>((width * bits + 31) / 32 * 4);
}

// BITMAPINFOHEADER; `storedHeight` is doubled for an icon's image.
void infoHeader(Bytes& out, int width, int storedHeight, int bits, std::uint32_t imageSize, int colours) {
    out.dword(40);
    out.dword(static_cast<std::uint32_t>(width));
    // A positive height tells readers that the bottom row comes first, which is the order the row
    // writers use.
    out.dword(static_cast<std::uint32_t>(storedHeight));
    out.word(1);
    out.word(static_cast<unsigned>(bits));
    out.dword(0);  // BI_RGB
    out.dword(imageSize);
    out.dword(2835);  // 72 dpi
    out.dword(2835);
    // The number of palette entries that follow, or 0 for 24 bits, which have no palette.
    out.dword(static_cast<std::uint32_t>(colours));
    out.dword(0);
}

// Each entry takes four bytes, blue first and a reserved zero last, so the table fills the 64
// bytes that writeBmp4 counts in its offset.
void palette(Bytes& out, const Palette16& entries) {
    for (const PaletteEntry& entry : entries) {
        out.byte(entry.blue);
        out.byte(entry.green);
        out.byte(entry.red);
        out.byte(0);
    }
}

void fourBitRows(Bytes& out, const IndexedImage& image) {
    for (int y = image.height - 1; y >= 0; --y) {
        out.startRow();
        for (int x = 0; x < image.width; x += 2) {
            const std::size_t at = static_cast<std::size_t>(y * image.width + x);
            // The left pixel takes the high four bits. With an odd width the last byte has no
            // right pixel, and reading one would run into the next row or past the end.
            const int second = x + 1 < image.width ? image.indices[at + 1] : 0;
            out.byte((image.indices[at] << 4) | second);
        }
        out.padRow();
    }
}

// Eight pixels share a byte, the leftmost in the highest bit. `transparent` must hold an entry for
// each pixel, as iconImage provides.
void maskRows(Bytes& out, const IndexedImage& image) {
    for (int y = image.height - 1; y >= 0; --y) {
        out.startRow();
        for (int x = 0; x < image.width; x += 8) {
            int bits = 0;
            for (int bit = 0; bit < 8 && x + bit < image.width; ++bit)
                if (image.transparent[static_cast<std::size_t>(y * image.width + x + bit)]) bits |= 0x80 >> bit;
            out.byte(bits);
        }
        out.padRow();
    }
}

// These 14 bytes come before the info header; `bitsOffset` counts from the start of the file to
// the first pixel row.
void fileHeader(Bytes& out, std::uint32_t fileSize, std::uint32_t bitsOffset) {
    out.byte('B');
    out.byte('M');
    out.dword(fileSize);
    out.dword(0);
    out.dword(bitsOffset);
}

bool save(const std::string& path, const std::vector<std::uint8_t>& data) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Flushing before the test brings out errors that buffering would hide until the file closes.
    // A failed open is caught here too, since the stream stays in its failed state.
    if (!file.flush()) {
        std::fprintf(stderr, "vornik_make_art: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

Palette16 standardPalette() {
    return {{{0, 0, 0},
             {128, 0, 0},
             {0, 128, 0},
             {128, 128, 0},
             {0, 0, 128},
             {128, 0, 128},
             {0, 128, 128},
             {192, 192, 192},
             {128, 128, 128},
             {255, 0, 0},
             {0, 255, 0},
             {255, 255, 0},
             {0, 0, 255},
             {255, 0, 255},
             {0, 255, 255},
             {255, 255, 255}}};
}

// Alpha is not stored, so the picture should already stand on an opaque ground. A 20 x 20 bitmap
// has 60-byte rows and makes a file of 54 + 1200 = 1254 bytes.
bool writeBmp24(const std::string& path, const Image& image) {
    const std::uint32_t imageSize = rowBytes(image.width, 24) * static_cast<std::uint32_t>(image.height);
    Bytes out;
    fileHeader(out, 14 + 40 + imageSize, 14 + 40);
    infoHeader(out, image.width, image.height, 24, imageSize, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        out.startRow();
        for (int x = 0; x < image.width; ++x) {
            const Colour& colour = image.at(x, y).colour;
            out.byte(toByte(colour.blue));
            out.byte(toByte(colour.green));
            out.byte(toByte(colour.red));
        }
        out.padRow();
    }
    return save(path, out.data);
}

bool writeBmp4(const std::string& path, const IndexedImage& image, const Palette16& entries) {
    const std::uint32_t imageSize = rowBytes(image.width, 4) * static_cast<std::uint32_t>(image.height);
    const std::uint32_t bitsOffset = 14 + 40 + 16 * 4;
    Bytes out;
    fileHeader(out, bitsOffset + imageSize, bitsOffset);
    infoHeader(out, image.width, image.height, 4, imageSize, 16);
    palette(out, entries);
    fourBitRows(out, image);
    return save(path, out.data);
}

bool writeIco(const std::string& path, const std::vector<IndexedImage>& images, const Palette16& entries) {
    // The images are encoded first because the directory, which precedes them in the file, needs
    // their sizes.
    std::vector<Bytes> encoded(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IndexedImage& image = images[i];
        // Both the colour rows and the mask rows count: 32 pixels square gives (16 + 4) * 32 = 640
        // bytes.
        const std::uint32_t imageSize = (rowBytes(image.width, 4) + rowBytes(image.width, 1)) *
                                        static_cast<std::uint32_t>(image.height);
        infoHeader(encoded[i], image.width, image.height * 2, 4, imageSize, 16);
        palette(encoded[i], entries);
        fourBitRows(encoded[i], image);
        maskRows(encoded[i], image);
    }
    Bytes out;
    out.word(0);
    out.word(1);  // an icon, not a cursor
    out.word(static_cast<unsigned>(images.size()));
    // The first image follows the 6-byte header and a 16-byte entry for each image. With two
    // images it starts at 38; a 32-pixel one takes 40 + 64 + 640 = 744 bytes, so the second starts
    // at 782.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // The format reads a stored 0 as 256, the largest size that a byte can express here.
        out.byte(images[i].width);
        out.byte(images[i].height);
        out.byte(16);
        out.byte(0);
        out.word(1);
        out.word(4);
        out.dword(static_cast<std::uint32_t>(encoded[i].data.size()));
        out.dword(offset);
        offset += static_cast<std::uint32_t>(encoded[i].data.size());
    }
    // The images must follow in directory order, or the offsets above would point at the wrong
    // ones.
    for (const Bytes& image : encoded) out.data.insert(out.data.end(), image.data.begin(), image.data.end());
    return save(path, out.data);
}

bool writePng(const std::string& path, const Image& image) {
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(image.width);
    description.height = static_cast<png_uint_32>(image.height);
    description.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba;
    rgba.reserve(image.pixels.size() * 4);
    // The pixels are already in PNG's order, top row first, and their colours are not multiplied
    // by alpha, which is what this format expects.
    for (const Pixel& pixel : image.pixels) {
        rgba.push_back(static_cast<png_byte>(toByte(pixel.colour.red)));
        rgba.push_back(static_cast<png_byte>(toByte(pixel.colour.green)));
        rgba.push_back(static_cast<png_byte>(toByte(pixel.colour.blue)));
        rgba.push_back(static_cast<png_byte>(toByte(pixel.alpha)));
    }
    if (!png_image_write_to_file(&description, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "vornik_make_art: cannot write %s: %s\n", path.c_str(), description.message);
        return false;
    }
    return true;
}

}  // namespace art
