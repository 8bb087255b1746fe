// Simulating colour blindness on sRGB pixels and measuring the contrast that remains.
#include "colour_vision.h"

#include <algorithm>
#include <cmath>

namespace art_test {

namespace {

// Machado, Oliveira and Fernandes (2009), "A Physiologically-based Model for Simulation of Color
// Vision Deficiency", IEEE Transactions on Visualization and Computer Graphics 15(6), 1291-1298:
// their matrices for dichromacy (severity 1.0), on linear RGB.
// clang-format off
constexpr Vision kVisions[] = {
    {"normal vision", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"protanopia",    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {"deuteranopia",  {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {"tritanopia",    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
};
// clang-format on

double decode(double encoded) {
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double encode(double linear) {
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

}  // namespace

std::span<const Vision> visions() {
    return kVisions;
}

Linear seenBy(const Vision& vision, std::uint32_t pixel) {
    const double in[3] = {decode(((pixel >> 16) & 0xFF) / 255.0), decode(((pixel >> 8) & 0xFF) / 255.0),
                          decode((pixel & 0xFF) / 255.0)};
    double out[3];
    for (int row = 0; row < 3; ++row) {
        const double* m = vision.matrix[row];
        // What a screen can show: clamped, then as the display encodes it.
        out[row] = decode(encode(std::clamp(m[0] * in[0] + m[1] * in[1] + m[2] * in[2], 0.0, 1.0)));
    }
    return {out[0], out[1], out[2]};
}

double relativeLuminance(Linear colour) {
    return 0.2126 * colour.red + 0.7152 * colour.green + 0.0722 * colour.blue;
}

double contrastRatio(Linear a, Linear b) {
    const double first = relativeLuminance(a), second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

}  // namespace art_test
