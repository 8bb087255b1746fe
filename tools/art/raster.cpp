// Sampling shapes into images, and the shading of the balls.
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// A direction with x to the right, y down and z out of the picture towards the viewer.
struct Vector {
    double x, y, z;
};

// The vector must not be zero, since its length is the divisor.
Vector normalised(Vector v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

double dot(Vector a, Vector b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Each pixel takes `samples` by `samples` points of the shape.
void paintSampled(Image& image, const Shape& shape, int samples) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Colour sum;
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples sit in the middle of their cells: with 8 a side they fall at 0.0625,
                    // 0.1875 and so on to 0.9375, with 1 at the pixel's centre.
                    const auto colour = shape(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
                    if (!colour) continue;
                    ++covered;
                    sum.red += colour->red;
                    sum.green += colour->green;
                    sum.blue += colour->blue;
                }
            }
            if (covered == 0) continue;
            // Only covered samples enter the average, so an edge pixel keeps the shape's full
            // colour and its thinness shows in the coverage alone.
            const Colour colour{sum.red / covered, sum.green / covered, sum.blue / covered};
            const double coverage = static_cast<double>(covered) / (samples * samples);
            Pixel& below = image.at(x, y);
            const double alpha = coverage + below.alpha * (1 - coverage);
            // Colours are stored unmultiplied by alpha, so the new one is weighted by its share of
            // the combined alpha. Half coverage over alpha 0.5 gives alpha 0.75 and weight 0.67;
            // over a clear pixel the shape's colour replaces the unseen black. The old alpha is
            // needed here, so it is overwritten afterwards.
            below.colour = mix(below.colour, colour, below.alpha > 0 ? coverage / alpha : 1.0);
            below.alpha = alpha;
        }
    }
}

}  // namespace

Colour mix(Colour from, Colour to, double amount) {
    return {from.red + (to.red - from.red) * amount, from.green + (to.green - from.green) * amount,
            from.blue + (to.blue - from.blue) * amount};
}

// Without a ground each pixel starts clear, with alpha 0; with one, each is opaque.
Image::Image(int w, int h, std::optional<Colour> ground)
    : width(w), height(h), pixels(static_cast<std::size_t>(w * h), ground ? Pixel{*ground, 1.0} : Pixel{}) {}

void paint(Image& image, const Shape& shape) {
    paintSampled(image, shape, 8);
}

void paintSharp(Image& image, const Shape& shape) {
    paintSampled(image, shape, 1);
}

Shape shadedBall(double centreX, double centreY, double radius, Colour colour) {
    return [=](double x, double y) -> std::optional<Colour> {
        const double nx = (x - centreX) / radius, ny = (y - centreY) / radius;
        const double squared = nx * nx + ny * ny;
        if (squared > 1) return std::nullopt;
        // The disc is taken as the front of a sphere, so z follows from x and y and the normal
        // already has length 1. The test above keeps the root's argument from going negative.
        const Vector normal{nx, ny, std::sqrt(1 - squared)};
        const Vector light = normalised({-0.6, -0.7, 0.9});
        // The gloss sits high on the upper left, away from the middle, where a peg carries its mark.
        const Vector gloss = normalised({-0.55, -0.6, 0.58});
        const double diffuse = std::max(0.0, dot(normal, light));
        // The high power keeps the gloss small: a cosine of 0.9 already falls to about 0.05.
        const double highlight = std::pow(std::max(0.0, dot(normal, gloss)), 28);
        // Dark colours get a little sky on their upper half, or a black ball would read as a hole.
        const double sky = 0.18 * std::max(0.0, -ny) * (1 - std::max({colour.red, colour.green, colour.blue}));
        // Runs from 0.32 on the side turned from the light to 1.1 facing it, so components can
        // pass 1 and are capped at the end.
        const double shade = 0.32 + 0.78 * diffuse;
        Colour lit{colour.red * shade + sky, colour.green * shade + sky, colour.blue * shade + sky};
        lit = mix(lit, {1, 1, 1}, 0.85 * highlight);
        return Colour{std::min(lit.red, 1.0), std::min(lit.green, 1.0), std::min(lit.blue, 1.0)};
    };
}

Shape disc(double centreX, double centreY, double radius, Colour colour) {
    return [=](double x, double y) -> std::optional<Colour> {
        if (std::hypot(x - centreX, y - centreY) > radius) return std::nullopt;
        return colour;
    };
}

Shape ring(double centreX, double centreY, double inner, double outer, Colour colour) {
    return [=](double x, double y) -> std::optional<Colour> {
        const double radius = std::hypot(x - centreX, y - centreY);
        if (radius < inner || radius > outer) return std::nullopt;
        return colour;
    };
}

// Rounding, rather than cutting off, gives back the whole number that rgb divided by 255; values
// outside 0 to 1 are clamped first.
int toByte(double component) {
    return static_cast<int>(std::lround(std::clamp(component, 0.0, 1.0) * 255));
}

}  // namespace art
