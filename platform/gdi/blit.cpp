// BitBlt and PatBlt: every raster operation of three operands (pattern, source, destination).
#include <algorithm>
#include <vector>

#include "gdi/canvas.h"
#include "gdi/gdi_objects.h"

namespace ppc::gdi {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

std::uint8_t ropCode(DWORD rop) {
    return static_cast<std::uint8_t>((rop >> 16) & 0xFF);
}

// The code byte is the operation's truth table: bit (4 P + 2 S + D) is the result for those
// operand bits, so an operand matters when flipping it changes some entry.
bool usesSource(std::uint8_t code) {
    return ((code >> 2) & 0x33) != (code & 0x33);
}
bool usesPattern(std::uint8_t code) {
    return ((code >> 4) & 0x0F) != (code & 0x0F);
}
bool usesDestination(std::uint8_t code) {
    return ((code >> 1) & 0x55) != (code & 0x55);
}

std::uint32_t applyRop(std::uint8_t code, std::uint32_t pattern, std::uint32_t source, std::uint32_t destination) {
    if (code == ropCode(SRCCOPY)) return source;
    if (code == ropCode(PATCOPY)) return pattern;
    std::uint32_t result = 0;
    for (int entry = 0; entry < 8; ++entry) {
        if (((code >> entry) & 1) == 0) continue;
        result |= ((entry & 4) ? pattern : ~pattern) & ((entry & 2) ? source : ~source) &
                  ((entry & 1) ? destination : ~destination);
    }
    return result & 0xFFFFFF;
}

// The pattern operand: the DC's brush. False when the operation needs a pattern and the brush
// is hollow, in which case nothing is painted.
bool patternOf(const DeviceContextObject& dc, const Canvas& canvas, std::uint8_t code, std::uint32_t* pattern) {
    *pattern = 0;
    if (!usesPattern(code)) return true;
    const BrushObject* brush = handles().get<BrushObject>(dc.brush, ObjectKind::Brush);
    COLORREF color = 0;
    if (!brush || !paintColor(*brush, &color)) return false;
    *pattern = canvas.pixelOf(color);
    return true;
}

void paintPattern(const DeviceContextObject& dc, int x, int y, int width, int height, std::uint8_t code) {
    // A negative extent reaches back from the point.
    if (width < 0) {
        x = withinReach(static_cast<long long>(x) + width);
        width = withinReach(-static_cast<long long>(width));
    }
    if (height < 0) {
        y = withinReach(static_cast<long long>(y) + height);
        height = withinReach(-static_cast<long long>(height));
    }
    Canvas canvas(dc);
    std::uint32_t pattern = 0;
    if (!patternOf(dc, canvas, code, &pattern)) return;
    const RECT area = intersection(canvas.areaAt(x, y, width, height), canvas.bounds());
    const bool readsDestination = usesDestination(code);
    for (int row = area.top; row < area.bottom; ++row) {
        for (int column = area.left; column < area.right; ++column) {
            const std::uint32_t under = readsDestination ? canvas.get(column, row) : 0;
            canvas.put(column, row, applyRop(code, pattern, 0, under));
        }
    }
}

// A source pixel as the destination sees it: between a monochrome and a colour bitmap, white
// stands for the background colour and black for the text colour, as the platform converts.
struct SourceConversion {
    bool toColour = false;
    bool toMonochrome = false;
    std::uint32_t background = 0;  // toColour: the destination's; toMonochrome: the source's
    std::uint32_t text = 0;

    std::uint32_t operator()(std::uint32_t pixel) const {
        if (toColour) return pixel == kWhite ? background : text;
        if (toMonochrome) return pixel == background ? kWhite : 0;
        return pixel;
    }
};

SourceConversion conversionBetween(const DeviceContextObject& from, const Canvas& source, const DeviceContextObject& to,
                                   const Canvas& target) {
    SourceConversion conversion;
    if (source.monochrome() && !target.monochrome()) {
        conversion.toColour = true;
        conversion.background = target.pixelOf(to.backgroundColor);
        conversion.text = target.pixelOf(to.textColor);
    } else if (!source.monochrome() && target.monochrome()) {
        conversion.toMonochrome = true;
        conversion.background = pixelFromColorRef(from.backgroundColor & 0x00FFFFFF);
    }
    return conversion;
}

}  // namespace

}  // namespace ppc::gdi

using namespace ppc;
using namespace ppc::gdi;

BOOL WINAPI BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                   DWORD rop) {
    DeviceContextObject* target = findDC(destination);
    if (!target) return FALSE;
    const std::uint8_t code = ropCode(rop);
    if (!usesSource(code)) {
        paintPattern(*target, x, y, width, height, code);
        return TRUE;
    }
    DeviceContextObject* from = findDC(source);
    if (!from) return FALSE;
    if (width <= 0 || height <= 0) return TRUE;

    Canvas into(*target);
    const Canvas reading(*from);
    std::uint32_t pattern = 0;
    if (!patternOf(*target, into, code, &pattern)) return TRUE;

    // Work in destination pixels: the copied area is what lies inside the destination's clip and
    // comes from inside the source.
    const POINT to = into.toSurface(x, y);
    const POINT at = reading.toSurface(sourceX, sourceY);
    const int shiftX = at.x - to.x;
    const int shiftY = at.y - to.y;
    const RECT sourceBounds = reading.bounds();
    RECT area = intersection(into.areaAt(x, y, width, height), into.bounds());
    area = intersection(area, RECT{sourceBounds.left - shiftX, sourceBounds.top - shiftY, sourceBounds.right - shiftX,
                                   sourceBounds.bottom - shiftY});
    if (isEmptyArea(area)) return TRUE;

    // Read the source first, so that a copy within one surface sees the pixels as they were.
    const int areaWidth = area.right - area.left;
    std::vector<std::uint32_t> copied(static_cast<std::size_t>(areaWidth) *
                                      static_cast<std::size_t>(area.bottom - area.top));
    const SourceConversion convert = conversionBetween(*from, reading, *target, into);
    std::size_t next = 0;
    for (int row = area.top; row < area.bottom; ++row) {
        for (int column = area.left; column < area.right; ++column)
            copied[next++] = convert(reading.get(column + shiftX, row + shiftY));
    }

    const bool readsDestination = usesDestination(code);
    next = 0;
    for (int row = area.top; row < area.bottom; ++row) {
        for (int column = area.left; column < area.right; ++column) {
            const std::uint32_t under = readsDestination ? into.get(column, row) : 0;
            into.put(column, row, applyRop(code, pattern, copied[next++], under));
        }
    }
    return TRUE;
}

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    DeviceContextObject* target = findDC(dc);
    if (!target) return FALSE;
    const std::uint8_t code = ropCode(rop);
    if (usesSource(code)) return failWith(ERROR_INVALID_PARAMETER, FALSE);
    paintPattern(*target, x, y, width, height, code);
    return TRUE;
}
