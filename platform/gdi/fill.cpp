// Filled shapes and single pixels: FillRect, Rectangle, SetPixel, GetPixel.
#include <cstdint>
#include <utility>

#include "gdi/canvas.h"
#include "gdi/gdi_objects.h"

namespace ppc::gdi {

namespace {

// FillRect takes a brush handle or a system-colour index + 1; handles never have values that
// small. False, with the error set, for neither.
bool fillColorOf(HBRUSH brush, bool* paints, COLORREF* color) {
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Value 1 stands for colour index 0, so the index is one less than the value. A null brush
    // falls through to the handle lookup.
    if (value >= 1 && value <= COLOR_STATICTEXT + 1) {
        *paints = systemColor(static_cast<int>(value - 1), color);
        return true;
    }
    const BrushObject* object = findBrush(brush);
    if (!object) return false;
    *paints = paintColor(*object, color);
    // True means only that the brush was recognised; whether it has a colour to paint with is told
    // by *paints.
    return true;
}

// Four strips one pixel thick, all within the box, as its right and bottom edges are exclusive.
// Corners are written twice with the same pixel, and in a box one pixel wide the left and right
// strips coincide.
void outline(Canvas& canvas, const RECT& box, std::uint32_t pixel) {
    canvas.fill(RECT{box.left, box.top, box.right, box.top + 1}, pixel);
    canvas.fill(RECT{box.left, box.bottom - 1, box.right, box.bottom}, pixel);
    canvas.fill(RECT{box.left, box.top, box.left + 1, box.bottom}, pixel);
    canvas.fill(RECT{box.right - 1, box.top, box.right, box.bottom}, pixel);
}

}  // namespace

}  // namespace ppc::gdi

using namespace ppc;
using namespace ppc::gdi;

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return 0;
    if (!rect) return failWith(ERROR_INVALID_PARAMETER, 0);
    bool paints = false;
    COLORREF color = 0;
    if (!fillColorOf(brush, &paints, &color)) return 0;
    // A brush that paints nothing still counts as success, unlike one that is not recognised.
    if (!paints) return 1;
    Canvas canvas(*context);
    canvas.fill(canvas.toSurface(*rect), canvas.pixelOf(color));
    return 1;
}

BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return FALSE;
    // Corners may come in any order; they are sorted first because a reversed box would count as
    // empty below.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    Canvas canvas(*context);
    RECT box = canvas.toSurface(RECT{left, top, right, bottom});

    COLORREF penColor = 0;
    const bool drawsOutline = lineColor(*context, &penColor);
    // Without an outline the figure is one pixel smaller each way, as documented.
    if (!drawsOutline) {
        --box.right;
        --box.bottom;
    }
    // Tested after the shrinking above, so a 1 x 1 figure without an outline draws nothing.
    if (isEmptyArea(box)) return TRUE;

    const BrushObject* brush = handles().get<BrushObject>(context->brush, ObjectKind::Brush);
    COLORREF brushColor = 0;
    if (brush && paintColor(*brush, &brushColor)) {
        // The fill leaves the border to the pen: a box from 0 to 10 is filled from 1 to 9. In a
        // box two pixels wide the inside is empty, and fill() ignores it.
        const RECT inside = drawsOutline ? RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1} : box;
        canvas.fill(inside, canvas.pixelOf(brushColor));
    }
    if (drawsOutline) outline(canvas, box, canvas.pixelOf(penColor));
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return CLR_INVALID;
    Canvas canvas(*context);
    const POINT at = canvas.toSurface(x, y);
    // put() would skip such a pixel silently; testing here lets the caller learn that nothing was
    // drawn.
    if (!canvas.writable(at.x, at.y)) return failWith(ERROR_INVALID_PARAMETER, CLR_INVALID);
    const std::uint32_t pixel = canvas.pixelOf(color);
    canvas.put(at.x, at.y, pixel);
    // Returns the colour actually stored, which on a monochrome bitmap is black or white whatever
    // was asked for.
    return colorRefFromPixel(pixel);
}

COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return CLR_INVALID;
    const Canvas canvas(*context);
    const POINT at = canvas.toSurface(x, y);
    // get() does not check its coordinates, so this test must precede it. It also refuses pixels
    // that the owner mask gives to another owner, even though this is only a read.
    if (!canvas.writable(at.x, at.y)) return failWith(ERROR_INVALID_PARAMETER, CLR_INVALID);
    return colorRefFromPixel(canvas.get(at.x, at.y));
}
