// Brushes and pens, and the calls common to every GDI object: select, delete, describe.
#include <cstring>
#include <memory>

#include "gdi/gdi_objects.h"

namespace ppc::gdi {

namespace {

constexpr UINT kSolidBrushStyle = 0;   // BS_SOLID
constexpr UINT kHollowBrushStyle = 1;  // BS_NULL

// The kinds a DC holds one of; a bitmap only on a memory DC.
bool selectable(const DeviceContextObject& dc, ObjectKind kind) {
    return kind == ObjectKind::Brush || kind == ObjectKind::Pen || kind == ObjectKind::Font ||
           (kind == ObjectKind::Bitmap && dc.memory);
}

HGDIOBJ currentOf(const DeviceContextObject& dc, ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Brush: return dc.brush;
        case ObjectKind::Pen: return dc.pen;
        case ObjectKind::Font: return dc.font;
        default: return dc.bitmap;
    }
}

void setCurrent(DeviceContextObject& dc, ObjectKind kind, HGDIOBJ object) {
    switch (kind) {
        case ObjectKind::Brush: dc.brush = static_cast<HBRUSH>(object); break;
        case ObjectKind::Pen: dc.pen = static_cast<HPEN>(object); break;
        case ObjectKind::Font: dc.font = static_cast<HFONT>(object); break;
        default: dc.bitmap = static_cast<HBITMAP>(object); break;
    }
}

void release(HGDIOBJ object) {
    const ObjectKind kind = handles().kindOf(object);
    if (!isGdiObjectKind(kind)) return;
    GdiObject* held = handles().get<GdiObject>(object, kind);
    if (held->selections > 0) --held->selections;
}

int widthBytes(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 15) / 16 * 2;
}

int copyOut(const void* description, int descriptionSize, int size, void* buffer) {
    if (!buffer) return descriptionSize;
    if (size <= 0) return failWith(ERROR_INSUFFICIENT_BUFFER, 0);
    const int copied = size < descriptionSize ? size : descriptionSize;
    std::memcpy(buffer, description, static_cast<std::size_t>(copied));
    return copied;
}

}  // namespace

HGDIOBJ selectInto(DeviceContextObject& dc, HGDIOBJ object) {
    ObjectKind kind{};
    GdiObject* chosen = findGdiObject(object, &kind);
    if (!chosen) return nullptr;
    if (!selectable(dc, kind)) return failWith(ERROR_INVALID_PARAMETER, nullptr);
    const HGDIOBJ previous = currentOf(dc, kind);
    if (previous == object) return previous;
    // A bitmap is the drawing surface of one memory DC at a time.
    if (kind == ObjectKind::Bitmap && chosen->stockIndex < 0 && chosen->selections > 0)
        return failWith(ERROR_INVALID_PARAMETER, nullptr);
    release(previous);
    ++chosen->selections;
    setCurrent(dc, kind, object);
    return previous;
}

void releaseAll(DeviceContextObject& dc) {
    release(dc.brush);
    release(dc.pen);
    release(dc.font);
    release(dc.bitmap);
    dc.brush = nullptr;
    dc.pen = nullptr;
    dc.font = nullptr;
    dc.bitmap = nullptr;
}

}  // namespace ppc::gdi

using namespace ppc;
using namespace ppc::gdi;

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    if (callMustFail("CreateSolidBrush")) return nullptr;
    auto brush = std::make_unique<BrushObject>();
    brush->color = color & 0x00FFFFFF;
    return static_cast<HBRUSH>(insertObject(ObjectKind::Brush, std::move(brush)));
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    if (callMustFail("CreatePen")) return nullptr;
    if ((style != PS_SOLID && style != PS_DASH && style != PS_NULL) || width < 0)
        return failWith(ERROR_INVALID_PARAMETER, nullptr);
    auto pen = std::make_unique<PenObject>();
    pen->style = style;
    pen->width = width;
    pen->color = color & 0x00FFFFFF;
    return static_cast<HPEN>(insertObject(ObjectKind::Pen, std::move(pen)));
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return nullptr;
    return selectInto(*context, object);
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    ObjectKind kind{};
    GdiObject* doomed = findGdiObject(object, &kind);
    if (!doomed) return FALSE;
    if (doomed->stockIndex >= 0) return TRUE;
    if (doomed->selections > 0) return failWith(ERROR_INVALID_PARAMETER, FALSE);
    handles().remove(object, kind);
    return TRUE;
}

int WINAPI GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    ObjectKind kind{};
    GdiObject* described = findGdiObject(object, &kind);
    if (!described) return 0;
    switch (kind) {
        case ObjectKind::Brush: {
            const auto* brush = static_cast<BrushObject*>(described);
            LOGBRUSH info{brush->hollow ? kHollowBrushStyle : kSolidBrushStyle, brush->color, 0};
            return copyOut(&info, sizeof info, size, buffer);
        }
        case ObjectKind::Pen: {
            const auto* pen = static_cast<PenObject*>(described);
            LOGPEN info{static_cast<UINT>(pen->style), POINT{pen->width, 0}, pen->color};
            return copyOut(&info, sizeof info, size, buffer);
        }
        case ObjectKind::Bitmap: {
            const auto* bitmap = static_cast<BitmapObject*>(described);
            const int bits = bitmap->monochrome ? 1 : 24;
            BITMAP info{0,
                        bitmap->pixels.width,
                        bitmap->pixels.height,
                        widthBytes(bitmap->pixels.width, bits),
                        1,
                        static_cast<WORD>(bits),
                        nullptr};
            return copyOut(&info, sizeof info, size, buffer);
        }
        default: {
            const auto* font = static_cast<FontObject*>(described);
            return copyOut(&font->logFont, sizeof font->logFont, size, buffer);
        }
    }
}

DWORD WINAPI GetObjectType(HGDIOBJ object) {
    switch (handles().kindOf(object)) {
        case ObjectKind::Brush: return OBJ_BRUSH;
        case ObjectKind::Pen: return OBJ_PEN;
        case ObjectKind::Bitmap: return OBJ_BITMAP;
        case ObjectKind::Font: return OBJ_FONT;
        case ObjectKind::DeviceContext:
            return handles().get<DeviceContextObject>(object, ObjectKind::DeviceContext)->memory ? OBJ_MEMDC : OBJ_DC;
        default:
            ppc::kernel::refuse(ERROR_INVALID_HANDLE, "not the handle of a GDI object or a device context");
            return 0;
    }
}

HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT objectType) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return nullptr;
    HGDIOBJ current = nullptr;
    switch (objectType) {
        case OBJ_BRUSH: current = context->brush; break;
        case OBJ_PEN: current = context->pen; break;
        case OBJ_FONT: current = context->font; break;
        case OBJ_BITMAP: current = context->bitmap; break;
        default: break;
    }
    if (!current) ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no object of that type");
    return current;
}
