// Drawing for the art generator: shapes sampled many times a pixel and laid over an image.
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace art {

// Components from 0 to 1.
struct Colour {
    double red = 0, green = 0, blue = 0;
};

constexpr Colour rgb(int red, int green, int blue) {
    return {red / 255.0, green / 255.0, blue / 255.0};
}
Colour mix(Colour from, Colour to, double amount);

struct Pixel {
    Colour colour;
    double alpha = 0;
};

struct Image {
    Image(int width, int height, std::optional<Colour> ground = std::nullopt);
    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

    int width;
    int height;
    std::vector<Pixel> pixels;
};

// A shape: the colour it shows at a point (pixel units, y down), or nothing outside it.
using Shape = std::function<std::optional<Colour>(double x, double y)>;

// Lays the shape over the image; each pixel takes the share of its samples that the shape
// covers, which smooths the edges into what lies below.
void paint(Image& image, const Shape& shape);
// The same with one sample at each pixel's centre: hard edges, for images of few colours.
void paintSharp(Image& image, const Shape& shape);

// A ball of `colour` lit from the upper left: a diffuse shade and a highlight.
Shape shadedBall(double centreX, double centreY, double radius, Colour colour);

// A disc of one colour.
Shape disc(double centreX, double centreY, double radius, Colour colour);

// A ring of one colour between two radii.
Shape ring(double centreX, double centreY, double inner, double outer, Colour colour);

// 0 to 255 per component, for the image files.
int toByte(double component);

}  // namespace art
