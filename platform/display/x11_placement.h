// Where the screen stands in a window of any size: the largest whole factor that fits, centred.
#pragma once

#include <algorithm>

#include "backend.h"

namespace ppc::display::x11 {

struct Placement {
    int factor = 1;
    int left = 0;  // the screen's top-left corner in the window
    int top = 0;

    // A window smaller than the screen shows it at 1 from its corner, cut at the right and bottom.
    static Placement fitting(int windowWidth, int windowHeight) {
        Placement placement;
        placement.factor = std::max(1, std::min(windowWidth / kScreenWidth, windowHeight / kScreenHeight));
        placement.left = std::max(0, (windowWidth - kScreenWidth * placement.factor) / 2);
        placement.top = std::max(0, (windowHeight - kScreenHeight * placement.factor) / 2);
        return placement;
    }

    bool onScreen(int windowX, int windowY) const {
        return windowX >= left && windowY >= top && windowX < left + kScreenWidth * factor &&
               windowY < top + kScreenHeight * factor;
    }

    // The screen pixel under a window point, on the screen's nearest edge for a point outside it.
    void screenPoint(int windowX, int windowY, int* x, int* y) const {
        *x = std::clamp(floorDivide(windowX - left), 0, kScreenWidth - 1);
        *y = std::clamp(floorDivide(windowY - top), 0, kScreenHeight - 1);
    }

    // The screen pixels that a window area (exclusive bounds) shows any part of.
    ScreenArea screenAreaOf(int windowLeft, int windowTop, int windowRight, int windowBottom) const {
        ScreenArea area;
        area.left = std::clamp(floorDivide(windowLeft - left), 0, kScreenWidth);
        area.top = std::clamp(floorDivide(windowTop - top), 0, kScreenHeight);
        area.right = std::clamp(floorDivide(windowRight - left + factor - 1), 0, kScreenWidth);
        area.bottom = std::clamp(floorDivide(windowBottom - top + factor - 1), 0, kScreenHeight);
        return area;
    }

    bool operator==(const Placement&) const = default;

private:
    int floorDivide(int value) const { return value >= 0 ? value / factor : -((-value + factor - 1) / factor); }
};

}  // namespace ppc::display::x11
