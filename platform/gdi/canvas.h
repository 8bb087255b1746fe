// Where a DC's drawing lands: the pixels it may touch, and the bookkeeping of what changed.
#pragma once

#include <cstdint>

#include <windows.h>

#include "core/surface.h"
#include "gdi/gdi_objects.h"

namespace ppc::gdi {

// Coordinates and sizes computed from whatever the program passes, brought back far inside the
// range of int so that no later sum overflows.
int withinReach(long long value);

// The part of `area` inside `limit`; empty (all zero) when they do not meet.
RECT intersection(const RECT& area, const RECT& limit);
bool isEmptyArea(const RECT& area);

// Opened for one drawing call. Coordinates are surface pixels unless a name says logical; the
// changed area is handed to the surface when the canvas closes.
class Canvas {
public:
    explicit Canvas(const DeviceContextObject& dc);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Logical coordinates of the DC to surface pixels, kept far from overflowing whatever the
    // program passes.
    POINT toSurface(int x, int y) const;
    RECT toSurface(const RECT& logical) const;
    // The surface rectangle of `width` x `height` pixels from logical (x, y).
    RECT areaAt(int x, int y, int width, int height) const;

    // The clip rectangle within the surface: nothing outside it is ever touched.
    const RECT& bounds() const { return bounds_; }
    // Narrows the clip for the rest of this call (surface pixels), e.g. to a text rectangle.
    void narrow(const RECT& area) { bounds_ = intersection(bounds_, area); }
    bool empty() const { return bounds_.right <= bounds_.left || bounds_.bottom <= bounds_.top; }
    bool monochrome() const { return monochrome_; }
    const Surface* surface() const { return surface_; }

    // The pixel a colour becomes on this canvas (black or white on a monochrome bitmap).
    std::uint32_t pixelOf(COLORREF color) const;
    bool writable(int x, int y) const;
    std::uint32_t get(int x, int y) const { return surface_->at(x, y); }
    // Writes where writable; pixels outside the clip or the owner mask are left alone.
    void put(int x, int y, std::uint32_t pixel);
    // Mixes `pixel` over what is there by `coverage` (0 to 255), for anti-aliased text.
    void blend(int x, int y, std::uint32_t pixel, int coverage);
    void fill(const RECT& area, std::uint32_t pixel);

private:
    void touched(int left, int top, int right, int bottom);

    Surface* surface_ = nullptr;
    POINT origin_{};
    RECT bounds_{};
    OwnerMask mask_{};
    bool monochrome_ = false;
    RECT changed_{};
};

}  // namespace ppc::gdi
