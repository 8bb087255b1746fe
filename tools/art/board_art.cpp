// The board bitmaps: shaded balls and the empty hole, smoothed into the window's background.
#include <algorithm>
#include <cmath>

#include "art.h"

namespace art {

Colour boardBackground() {
    return rgb(255, 192, 128);
}

Image pegBitmap(const PegLook& peg, int number) {
    Image image(20, 20, boardBackground());
    paint(image, shadedBall(10, 10, 9.2, peg.colour));
    if (peg.rim) paint(image, ring(10, 10, 7.3, 9.2, *peg.rim));
    // The glyph's 3 x 5 pixels as near the ball's middle, (10, 10), as whole pixels allow.
    stampMark(image, number, peg.ink, 8, 8);
    return image;
}

Image markerBitmap(Colour colour) {
    Image image(16, 16, boardBackground());
    paint(image, shadedBall(8, 8, 6.2, colour));
    return image;
}

Image emptyHoleBitmap() {
    const Colour paleYellow = rgb(255, 244, 184);
    const Colour rim = rgb(140, 84, 36);
    Image image(20, 20, boardBackground());
    paint(image, [=](double x, double y) -> std::optional<Colour> {
        const double dx = x - 10, dy = y - 10;
        const double radius = std::hypot(dx, dy);
        if (radius > 8.6) return std::nullopt;
        if (radius > 7.1) return rim;
        // A hole is lit from the upper left too: its far wall, lower right, catches the light.
        const double towardsLight = (dx * 0.6 + dy * 0.7) / 7.1;
        return mix(paleYellow, rgb(214, 186, 120), std::max(0.0, -towardsLight) * 0.55);
    });
    return image;
}

}  // namespace art
