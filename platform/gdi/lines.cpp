// Polyline with the DC's pen: Bresenham segments, each without its last point, as on the device.
#include <cstdint>
#include <cstdlib>

#include "gdi/canvas.h"
#include "gdi/gdi_objects.h"

namespace ppc::gdi {

namespace {

bool inside(const RECT& area, std::int64_t x, std::int64_t y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// From `from` up to, not including, `to`. A line leaves a rectangle at most once, so the walk
// stops there instead of running out a far end point.
void drawSegment(Canvas& canvas, POINT from, POINT to, std::uint32_t pixel) {
    const RECT& area = canvas.bounds();
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(to.x) - from.x);
    const std::int64_t dy = -std::llabs(static_cast<std::int64_t>(to.y) - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    std::int64_t error = dx + dy;
    std::int64_t x = from.x;
    std::int64_t y = from.y;
    bool wasInside = false;
    while (x != to.x || y != to.y) {
        if (inside(area, x, y)) {
            canvas.put(static_cast<int>(x), static_cast<int>(y), pixel);
            wasInside = true;
        } else if (wasInside) {
            return;
        }
        const std::int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

}  // namespace

}  // namespace ppc::gdi

using namespace ppc;
using namespace ppc::gdi;

BOOL WINAPI Polyline(HDC dc, const POINT* points, int count) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return FALSE;
    if (!points || count < 2) return failWith(ERROR_INVALID_PARAMETER, FALSE);
    // Dashed and wide pens draw as solid one-pixel lines: the program uses neither.
    COLORREF color = 0;
    if (!lineColor(*context, &color)) return TRUE;
    Canvas canvas(*context);
    const std::uint32_t pixel = canvas.pixelOf(color);
    for (int i = 0; i + 1 < count; ++i) {
        drawSegment(canvas, canvas.toSurface(points[i].x, points[i].y),
                    canvas.toSurface(points[i + 1].x, points[i + 1].y), pixel);
    }
    return TRUE;
}
