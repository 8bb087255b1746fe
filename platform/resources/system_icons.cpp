// The system icons, drawn by sampling each shape sixteen times a pixel so that edges are smooth.
#include "resources/system_icons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <windows.h>

namespace ppc::resources {

namespace {

// Computes four system icons from geometry, with no stored image. drawSystemIcon picks a shape
// function by ordinal, asks it what shows at sixteen points in each pixel and averages the
// answers. A shape tests its sign first and falls back to the ground under it, a disc or a
// triangle, so the order of the tests decides what lies on top. Coordinates are icon pixels with y
// growing downwards.
struct Colour {
    int red = 0, green = 0, blue = 0;
};

struct Point {
    double x = 0, y = 0;
};

// What one sample point shows: nothing (the icon is clear there) or a colour.
struct Sample {
    bool painted = false;
    Colour colour;
};

// Projects p onto the line through a and b, then clamps to the segment, so a point past an end is
// measured to that end and strokes get round caps. For p (16, 8) and the segment (16, 10) to (16,
// 19.5), t is about -0.21, becomes 0, and the distance is 2.
double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // When a and b coincide the division would be by zero; t = 0 measures to a instead.
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double distanceToStroke(Point p, const std::vector<Point>& stroke) {
    // Returned unchanged for a stroke of fewer than two points, which then counts as far from
    // everything.
    double nearest = 1e9;
    for (std::size_t i = 1; i < stroke.size(); ++i)
        nearest = std::min(nearest, distanceToSegment(p, stroke[i - 1], stroke[i]));
    return nearest;
}

constexpr Point kCentre{16, 16};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kBlack{0, 0, 0};

// A disc with a darker rim, the ground of three of the icons.
Sample disc(Point p, Colour body, Colour rim) {
    const double radius = std::hypot(p.x - kCentre.x, p.y - kCentre.y);
    // A radius of 15 about (16, 16) leaves a clear margin of one pixel on each side of the icon.
    if (radius > 15) return {};
    return {true, radius > 13.8 ? rim : body};
}

Sample hand(Point p) {
    // Two diagonals crossing at the centre; 2.3 to either side makes each arm 4.6 wide.
    const double arm = std::min(distanceToSegment(p, {10, 10}, {22, 22}), distanceToSegment(p, {22, 10}, {10, 22}));
    if (arm < 2.3 && std::hypot(p.x - kCentre.x, p.y - kCentre.y) < 13) return {true, kWhite};
    return disc(p, {214, 28, 28}, {140, 0, 0});
}

Sample question(Point p) {
    // The hook: most of a circle round the top, then down to the stem.
    static const std::vector<Point> hook = [] {
        std::vector<Point> points;
        // With y downwards a growing angle runs clockwise on the screen: from about (11.1, 11.2)
        // at the left, over the top at y = 7, to about (17.5, 16.8) at the lower right. The points
        // are built once, since one icon takes 32 * 32 * 16 = 16384 calls.
        for (int step = 0; step <= 16; ++step) {
            const double angle = std::numbers::pi * (1.05 + 1.35 * step / 16.0);
            points.push_back({16 + 5 * std::cos(angle), 12 + 5 * std::sin(angle)});
        }
        points.push_back({16, 17.5});
        points.push_back({16, 19.5});
        return points;
    }();
    // The stem's round end reaches 19.5 + 1.9 = 21.4 and the dot starts at 24 - 2.1 = 21.9, which
    // keeps them apart.
    if (distanceToStroke(p, hook) < 1.9 || std::hypot(p.x - 16, p.y - 24) < 2.1) return {true, kWhite};
    return disc(p, {24, 92, 214}, {0, 46, 140});
}

Sample exclamation(Point p) {
    const Point top{16, 2}, right{30.5, 29}, left{1.5, 29};
    // The cross product's sign tells on which side of the line a-b the point lies. The corners are
    // taken clockwise on the screen, so a point inside gives no negative value for any side;
    // swapping two corners would turn the test round.
    const auto side = [&](Point a, Point b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const bool inside = side(top, right) >= 0 && side(right, left) >= 0 && side(left, top) >= 0;
    if (!inside) return {};
    // Points outside have already returned, so the black border lies wholly within the triangle,
    // 1.3 thick.
    const double edge = std::min(
        {distanceToSegment(p, top, right), distanceToSegment(p, right, left), distanceToSegment(p, left, top)});
    if (edge < 1.3) return {true, kBlack};
    if (distanceToSegment(p, {16, 10}, {16, 19.5}) < 1.9 || std::hypot(p.x - 16, p.y - 24.5) < 1.9)
        return {true, kBlack};
    return {true, {255, 214, 0}};
}

Sample asterisk(Point p) {
    if (std::hypot(p.x - 16, p.y - 9.5) < 2.2 || distanceToSegment(p, {16, 14.5}, {16, 23.5}) < 2.1)
        return {true, kWhite};
    return disc(p, {24, 92, 214}, {0, 46, 140});
}

}  // namespace

bool drawSystemIcon(std::uint16_t ordinal, DibImage* icon) {
    Sample (*shape)(Point) = nullptr;
    switch (ordinal) {
        case 32513: shape = hand; break;         // IDI_HAND
        case 32514: shape = question; break;     // IDI_QUESTION
        case 32515: shape = exclamation; break;  // IDI_EXCLAMATION
        case 32516: shape = asterisk; break;     // IDI_ASTERISK
        // An unknown ordinal returns before anything is written to the icon.
        default: return false;
    }
    constexpr int kSamples = 4;
    icon->pixels = Surface(kSystemIconSize, kSystemIconSize);
    // Each pixel starts transparent; the loop clears the flag where a sample was painted.
    icon->transparent.assign(kSystemIconSize * kSystemIconSize, 1);
    for (int y = 0; y < kSystemIconSize; ++y) {
        for (int x = 0; x < kSystemIconSize; ++x) {
            int painted = 0, red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel.
                    const Sample sample = shape({x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples});
                    // The clear part of an edge pixel is taken as the white of the message box.
                    const Colour colour = sample.painted ? sample.colour : kWhite;
                    painted += sample.painted;
                    red += colour.red;
                    green += colour.green;
                    blue += colour.blue;
                }
            }
            if (painted == 0) continue;
            // Clear samples were added as white, so the divisor is all sixteen, not the painted
            // count. Four black samples and twelve clear ones give 12 * 255 / 16 = 191 in each
            // channel.
            constexpr int kCount = kSamples * kSamples;
            icon->pixels.at(
                x, y) = static_cast<std::uint32_t>((red / kCount) << 16 | (green / kCount) << 8 | (blue / kCount));
            // The mask has no partial values: one painted sample makes the pixel opaque, and its
            // softness comes from the white mixed in.
            icon->transparent[static_cast<std::size_t>(y * kSystemIconSize + x)] = 0;
        }
    }
    return true;
}

}  // namespace ppc::resources
