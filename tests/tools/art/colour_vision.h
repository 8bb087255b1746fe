// Colours as a person sees them: simulated colour blindness and the contrast ratio between two colours.
#pragma once

#include <cstdint>
#include <span>

namespace art_test {

struct Vision {
    const char* name;
    double matrix[3][3];  // applied to linear RGB
};

// Normal vision, then protanopia, deuteranopia and tritanopia.
std::span<const Vision> visions();

// A 0x00RRGGBB pixel as `vision` sees it, as linear RGB from 0 to 1.
struct Linear {
    double red, green, blue;
};
Linear seenBy(const Vision& vision, std::uint32_t pixel);

// The contrast ratio of the Web Content Accessibility Guidelines, from 1 to 21, from relative
// luminances.
double relativeLuminance(Linear colour);
double contrastRatio(Linear a, Linear b);

}  // namespace art_test
