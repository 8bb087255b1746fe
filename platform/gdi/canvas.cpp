// The pixel access every drawing call goes through, so that clip, owner mask and change marks
// are honoured in one place.
#include "gdi/canvas.h"

#include <algorithm>
#include <cassert>

namespace ppc::gdi {

namespace {

std::uint32_t quantized(std::uint32_t pixel) {
    const int red = static_cast<int>((pixel >> 16) & 0xFF);
    const int green = static_cast<int>((pixel >> 8) & 0xFF);
    const int blue = static_cast<int>(pixel & 0xFF);
    return red + green + blue >= 3 * 128 ? 0xFFFFFF : 0x000000;
}

}  // namespace

RECT intersection(const RECT& area, const RECT& limit) {
    RECT result{std::max(area.left, limit.left), std::max(area.top, limit.top), std::min(area.right, limit.right),
                std::min(area.bottom, limit.bottom)};
    if (isEmptyArea(result)) return RECT{};
    return result;
}

bool isEmptyArea(const RECT& area) {
    return area.right <= area.left || area.bottom <= area.top;
}

Canvas::Canvas(const DeviceContextObject& dc) {
    if (dc.memory) {
        BitmapObject* bitmap = handles().get<BitmapObject>(dc.bitmap, ObjectKind::Bitmap);
        if (!bitmap) return;
        surface_ = &bitmap->pixels;
        monochrome_ = bitmap->monochrome;
        bounds_ = RECT{0, 0, surface_->width, surface_->height};
    } else {
        if (!dc.surface) return;
        surface_ = dc.surface;
        origin_ = dc.origin;
        mask_ = dc.mask;
        // An owner mask has a number for each pixel of the surface, row for row.
        assert(!mask_.owners || mask_.stride == surface_->width);
        bounds_ = intersection(dc.clip, RECT{0, 0, surface_->width, surface_->height});
    }
}

Canvas::~Canvas() {
    if (surface_ && !isEmptyArea(changed_))
        surface_->markChanged(changed_.left, changed_.top, changed_.right, changed_.bottom);
}

int withinReach(long long value) {
    constexpr long long kFarAway = 1LL << 28;
    return static_cast<int>(std::clamp(value, -kFarAway, kFarAway));
}

POINT Canvas::toSurface(int x, int y) const {
    return POINT{withinReach(static_cast<long long>(x) + origin_.x),
                 withinReach(static_cast<long long>(y) + origin_.y)};
}

RECT Canvas::toSurface(const RECT& logical) const {
    const POINT topLeft = toSurface(logical.left, logical.top);
    const POINT bottomRight = toSurface(logical.right, logical.bottom);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

RECT Canvas::areaAt(int x, int y, int width, int height) const {
    const POINT corner = toSurface(x, y);
    return RECT{corner.x, corner.y, withinReach(static_cast<long long>(corner.x) + width),
                withinReach(static_cast<long long>(corner.y) + height)};
}

std::uint32_t Canvas::pixelOf(COLORREF color) const {
    const std::uint32_t pixel = pixelFromColorRef(color & 0x00FFFFFF);
    return monochrome_ ? quantized(pixel) : pixel;
}

bool Canvas::writable(int x, int y) const {
    if (x < bounds_.left || y < bounds_.top || x >= bounds_.right || y >= bounds_.bottom) return false;
    if (!mask_.owners) return true;
    return mask_.owners[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask_.stride) +
                        static_cast<std::size_t>(x)] == mask_.owner;
}

void Canvas::put(int x, int y, std::uint32_t pixel) {
    if (!writable(x, y)) return;
    surface_->at(x, y) = monochrome_ ? quantized(pixel) : pixel;
    touched(x, y, x + 1, y + 1);
}

void Canvas::blend(int x, int y, std::uint32_t pixel, int coverage) {
    if (coverage <= 0 || !writable(x, y)) return;
    if (coverage >= 255) {
        put(x, y, pixel);
        return;
    }
    const std::uint32_t under = surface_->at(x, y);
    std::uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int top = static_cast<int>((pixel >> shift) & 0xFF);
        const int bottom = static_cast<int>((under >> shift) & 0xFF);
        const int channel = bottom + ((top - bottom) * coverage + 127) / 255;
        mixed |= static_cast<std::uint32_t>(channel) << shift;
    }
    put(x, y, mixed);
}

// Row by row, in runs of the pixels the owner mask leaves to this canvas.
void Canvas::fill(const RECT& area, std::uint32_t pixel) {
    const RECT inside = intersection(area, bounds_);
    if (isEmptyArea(inside)) return;
    if (monochrome_) pixel = quantized(pixel);
    for (int y = inside.top; y < inside.bottom; ++y) {
        std::uint32_t* row = &surface_->at(0, y);
        if (!mask_.owners) {
            std::fill(row + inside.left, row + inside.right, pixel);
            continue;
        }
        const std::uint16_t* owners = mask_.owners +
                                      static_cast<std::size_t>(y) * static_cast<std::size_t>(mask_.stride);
        for (int x = inside.left; x < inside.right;) {
            if (owners[x] != mask_.owner) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < inside.right && owners[x] == mask_.owner) ++x;
            std::fill(row + start, row + x, pixel);
        }
    }
    touched(inside.left, inside.top, inside.right, inside.bottom);
}

void Canvas::touched(int left, int top, int right, int bottom) {
    if (isEmptyArea(changed_)) {
        changed_ = RECT{left, top, right, bottom};
        return;
    }
    changed_.left = std::min<LONG>(changed_.left, left);
    changed_.top = std::min<LONG>(changed_.top, top);
    changed_.right = std::max<LONG>(changed_.right, right);
    changed_.bottom = std::max<LONG>(changed_.bottom, bottom);
}

}  // namespace ppc::gdi
