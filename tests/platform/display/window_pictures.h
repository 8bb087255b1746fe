// The pictures the window child draws, shared with the test that checks them on the X server.
#pragma once

#include <cstdint>
#include <vector>

#include "core/surface.h"
#include "display/display.h"

namespace window_pictures {

constexpr std::uint32_t kBackground = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xE01010;
constexpr std::uint32_t kBlue = 0x1020C0;
constexpr std::uint32_t kGreen = 0x10B040;

// A red block (exclusive bounds) and a blue last pixel, on white.
constexpr int kRedLeft = 10, kRedTop = 20, kRedRight = 30, kRedBottom = 40;
// The second picture adds a green block, presented on its own, and a green pixel drawn without
// marking it changed, which must not reach the window.
constexpr int kGreenLeft = 100, kGreenTop = 150, kGreenRight = 104, kGreenBottom = 153;
constexpr int kUnmarkedX = 200, kUnmarkedY = 10;
constexpr unsigned kRedrawKey = 0x0D;  // Enter

inline void fill(ppc::Surface& screen, int left, int top, int right, int bottom, std::uint32_t colour) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) screen.at(x, y) = colour;
    }
    screen.markChanged(left, top, right, bottom);
}

inline void drawFirst(ppc::Surface& screen) {
    fill(screen, 0, 0, screen.width, screen.height, kBackground);
    fill(screen, kRedLeft, kRedTop, kRedRight, kRedBottom, kRed);
    fill(screen, screen.width - 1, screen.height - 1, screen.width, screen.height, kBlue);
}

inline void drawSecond(ppc::Surface& screen) {
    fill(screen, kGreenLeft, kGreenTop, kGreenRight, kGreenBottom, kGreen);
    screen.at(kUnmarkedX, kUnmarkedY) = kGreen;
}

// Two small images, the larger given first, with a clear pixel and a half-clear one.
inline std::vector<ppc::display::WindowIcon> icons() {
    return {{2, 1, {0xFF112233, 0x00445566}}, {1, 1, {0x80ABCDEF}}};
}

}  // namespace window_pictures
