// The stock brushes, pens and fonts, and the default bitmap of memory DCs: made once a run, never deleted.
#include <array>
#include <memory>

#include "gdi/gdi_objects.h"
#include "gdi/run_state.h"

namespace ppc::gdi {

namespace {

constexpr int kLastStockIndex = DEFAULT_GUI_FONT;
// Not a GetStockObject index: the slot of the default bitmap among the stock objects.
constexpr int kDefaultBitmapIndex = kLastStockIndex + 1;

HGDIOBJ& slotOf(int index) {
    static_assert(kDefaultBitmapIndex < std::tuple_size_v<decltype(RunState::stockObjects)>);
    return areaState<RunState>().stockObjects[static_cast<std::size_t>(index)];
}

std::unique_ptr<GdiObject> stockBrush(bool hollow, COLORREF color) {
    auto brush = std::make_unique<BrushObject>();
    brush->hollow = hollow;
    brush->color = color;
    return brush;
}

std::unique_ptr<GdiObject> stockPen(int style, COLORREF color) {
    auto pen = std::make_unique<PenObject>();
    pen->style = style;
    pen->color = color;
    return pen;
}

// The device's system font: Tahoma at 8 points.
std::unique_ptr<GdiObject> stockFont() {
    auto font = std::make_unique<FontObject>();
    font->logFont.lfHeight = -11;
    font->logFont.lfWeight = FW_NORMAL;
    font->logFont.lfCharSet = DEFAULT_CHARSET;
    const char16_t face[] = u"Tahoma";
    for (std::size_t i = 0; i < sizeof face / sizeof face[0]; ++i) font->logFont.lfFaceName[i] = face[i];
    return font;
}

std::unique_ptr<GdiObject> defaultBitmapObject() {
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->pixels = Surface(1, 1, 0x000000);
    bitmap->monochrome = true;
    return bitmap;
}

std::unique_ptr<GdiObject> makeStock(int index, ObjectKind* kind) {
    switch (index) {
        case WHITE_BRUSH: *kind = ObjectKind::Brush; return stockBrush(false, RGB(255, 255, 255));
        case LTGRAY_BRUSH: *kind = ObjectKind::Brush; return stockBrush(false, RGB(192, 192, 192));
        case GRAY_BRUSH: *kind = ObjectKind::Brush; return stockBrush(false, RGB(128, 128, 128));
        case DKGRAY_BRUSH: *kind = ObjectKind::Brush; return stockBrush(false, RGB(64, 64, 64));
        case BLACK_BRUSH: *kind = ObjectKind::Brush; return stockBrush(false, RGB(0, 0, 0));
        case NULL_BRUSH: *kind = ObjectKind::Brush; return stockBrush(true, 0);
        case WHITE_PEN: *kind = ObjectKind::Pen; return stockPen(PS_SOLID, RGB(255, 255, 255));
        case BLACK_PEN: *kind = ObjectKind::Pen; return stockPen(PS_SOLID, RGB(0, 0, 0));
        case NULL_PEN: *kind = ObjectKind::Pen; return stockPen(PS_NULL, 0);
        case SYSTEM_FONT:
        case DEFAULT_GUI_FONT: *kind = ObjectKind::Font; return stockFont();
        case kDefaultBitmapIndex: *kind = ObjectKind::Bitmap; return defaultBitmapObject();
        default: return nullptr;
    }
}

// A cleared handle table may hand the old stock handle's value to a new object: only an object
// that carries our stock index is still the stock object.
bool stillStock(HGDIOBJ handle, int index) {
    if (!handle) return false;
    const ObjectKind kind = handles().kindOf(handle);
    if (!isGdiObjectKind(kind)) return false;
    const GdiObject* object = handles().get<GdiObject>(handle, kind);
    return object && object->stockIndex == index;
}

HGDIOBJ stockOrNew(int index) {
    HGDIOBJ& slot = slotOf(index);
    if (stillStock(slot, index)) return slot;
    ObjectKind kind{};
    std::unique_ptr<GdiObject> object = makeStock(index, &kind);
    if (!object) return failWith(ERROR_INVALID_PARAMETER, nullptr);
    object->stockIndex = index;
    slot = insertObject(kind, std::move(object));
    return slot;
}

}  // namespace

HGDIOBJ stockObject(int index) {
    if (index < 0 || index > kLastStockIndex) return failWith(ERROR_INVALID_PARAMETER, nullptr);
    return stockOrNew(index);
}

HBITMAP defaultBitmap() {
    return static_cast<HBITMAP>(stockOrNew(kDefaultBitmapIndex));
}

}  // namespace ppc::gdi

HGDIOBJ WINAPI GetStockObject(int object) {
    return ppc::gdi::stockObject(object);
}
