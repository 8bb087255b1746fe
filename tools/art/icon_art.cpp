// The program's icon: a small board with three rows of pegs and their black markers.
#include <algorithm>
#include <cmath>

#include "art.h"

namespace art {

namespace {

// Where things stand, in pixels of the image being drawn.
struct Layout {
    // The board starts `inset` from the image's edge; `corner` is the radius of its corners and
    // `rim` the width of its brown border, which must not exceed `corner` or the face would
    // vanish.
    double inset, corner, rim;
    double pegX[3], rowY[3], pegRadius;
    // The above and below values are offsets from a row's centre, negative being higher because y
    // grows downwards.
    double markerX[2], markerAbove, markerBelow, markerRadius;
};

// The picture is designed on 32 pixels and scaled; 16 pixels have a layout of their own, with
// every peg and marker on whole pixels, since they are drawn with hard edges there.
Layout layoutFor(int size) {
    // A centre of 3.5 is the middle of pixel 3, where paintSharp takes its one sample. Radius 1.45
    // reaches the diagonal neighbours, 1.41 away, so a peg is a 3 x 3 block, while radius 0.5
    // keeps a marker to one pixel.
    if (size == 16) return {0, 2.5, 1, {3.5, 7.5, 11.5}, {3.5, 7.5, 11.5}, 1.45, {13.5, 14.5}, -1, 1, 0.5};
    const double u = size / 32.0;
    return {1 * u,
            4 * u,
            std::max(1.2 * u, 1.0),
            {7 * u, 14 * u, 21 * u},
            {8 * u, 16 * u, 24 * u},
            3 * u,
            {26 * u, 29 * u},
            -2 * u,
            2 * u,
            std::max(1.2 * u, 0.75)};
}

struct Row {
    Colour pegs[3];
    // From 0 to 4, since drawPicture has four cells for them.
    int blackMarkers;
};

constexpr int kRows = 3;

const Row& row(int index) {
    static const Row rows[kRows] = {
        {{rgb(230, 30, 30), rgb(40, 80, 230), rgb(255, 225, 0)}, 1},
        {{rgb(0, 165, 0), rgb(230, 30, 30), rgb(40, 80, 230)}, 2},
        {{rgb(40, 80, 230), rgb(255, 225, 0), rgb(0, 165, 0)}, 3},
    };
    return rows[index];
}

Shape roundedBoard(const Layout& layout, int size) {
    return [=](double x, double y) -> std::optional<Colour> {
        const double low = layout.inset + layout.corner, high = size - layout.inset - layout.corner;
        // Clamping finds the nearest point of the inner square joining the corner centres, so this
        // is negative on the board and positive off it. At size 32, (16, 1.5) gives 3.5 - 4 =
        // -0.5, inside the rim; (1.5, 1.5) gives 4.95 - 4 = 0.95, cut off by the rounding.
        const double outside = std::hypot(x - std::clamp(x, low, high), y - std::clamp(y, low, high)) - layout.corner;
        if (outside > 0) return std::nullopt;
        if (outside > -layout.rim) return rgb(128, 72, 32);
        return mix(rgb(255, 212, 160), rgb(255, 184, 112), y / size);
    };
}

// `draw` is paint or paintSharp, so both forms of the icon share one picture. The board goes first
// because later shapes cover earlier ones.
void drawPicture(Image& image, int size, void (*draw)(Image&, const Shape&)) {
    const Layout layout = layoutFor(size);
    draw(image, roundedBoard(layout, size));
    for (int r = 0; r < kRows; ++r) {
        const double y = layout.rowY[r];
        for (int peg = 0; peg < 3; ++peg)
            draw(image, shadedBall(layout.pegX[peg], y, layout.pegRadius, row(r).pegs[peg]));
        // Two by two cells beside the pegs, filled in reading order.
        for (int marker = 0; marker < row(r).blackMarkers; ++marker) {
            // The remainder picks the column and `marker < 2` the line: at size 32 the bottom
            // row's third marker lands at (26, 26).
            const double mx = layout.markerX[marker % 2];
            const double my = y + (marker < 2 ? layout.markerAbove : layout.markerBelow);
            draw(image, shadedBall(mx, my, layout.markerRadius, rgb(0, 0, 0)));
        }
    }
}

}  // namespace

Image iconPicture(int size) {
    Image image(size, size);
    drawPicture(image, size, paint);
    return image;
}

// Entry 0 must stay black: iconImage leaves clear pixels at index 0, and black changes nothing
// when an icon's colours are combined with the screen under its mask.
Palette16 iconPalette() {
    return {{{0, 0, 0},
             {255, 255, 255},
             {255, 204, 144},
             {128, 72, 32},
             {230, 30, 30},
             {130, 0, 0},
             {40, 80, 230},
             {0, 20, 120},
             {255, 225, 0},
             {150, 125, 0},
             {0, 165, 0},
             {0, 80, 0},
             {255, 250, 150},
             {96, 96, 96},
             {255, 150, 150},
             {150, 180, 255}}};
}

IndexedImage iconImage(int size) {
    Image picture(size, size);
    // One sample a pixel on a clear image leaves alpha at exactly 0 or 1, so the test at 0.5 below
    // never meets a half-covered edge.
    drawPicture(picture, size, paintSharp);
    const Palette16 palette = iconPalette();
    IndexedImage image;
    image.width = image.height = size;
    image.indices.resize(static_cast<std::size_t>(size * size));
    image.transparent.resize(static_cast<std::size_t>(size * size));
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const Pixel& pixel = picture.pixels[i];
        if (pixel.alpha < 0.5) {
            image.transparent[i] = 1;  // and colour 0, so that the clear pixels draw as nothing
            continue;
        }
        int best = 0;
        double bestDistance = 1e9;
        for (int entry = 0; entry < 16; ++entry) {
            const PaletteEntry& colour = palette[static_cast<std::size_t>(entry)];
            const double dr = pixel.colour.red - colour.red / 255.0;
            const double dg = pixel.colour.green - colour.green / 255.0;
            const double db = pixel.colour.blue - colour.blue / 255.0;
            // The weights add up to 1 and favour green, to which the eye is most sensitive. The
            // board's rim matches entry 3 exactly, at distance 0; on a tie the lower entry stays.
            const double distance = 0.3 * dr * dr + 0.59 * dg * dg + 0.11 * db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = entry;
            }
        }
        image.indices[i] = static_cast<std::uint8_t>(best);
    }
    return image;
}

}  // namespace art
