// Handle lookups shared by the GDI calls, and the fault point they consult.
#include "gdi/gdi_objects.h"

#include "kernel/fault_point.h"

namespace ppc::gdi {

namespace {

template <class T>
T* lookUp(const void* handle, ObjectKind kind, DWORD error = ERROR_INVALID_HANDLE) {
    T* object = handles().get<T>(handle, kind);
    if (!object) SetLastError(error);
    return object;
}

}  // namespace

DeviceContextObject* findDC(HDC dc) {
    return lookUp<DeviceContextObject>(dc, ObjectKind::DeviceContext);
}

BrushObject* findBrush(HBRUSH brush) {
    return lookUp<BrushObject>(brush, ObjectKind::Brush);
}

FontObject* findFont(HFONT font) {
    return lookUp<FontObject>(font, ObjectKind::Font);
}

IconObject* findIcon(HICON icon) {
    return lookUp<IconObject>(icon, ObjectKind::Icon, ERROR_INVALID_ICON_HANDLE);
}

GdiObject* findGdiObject(HGDIOBJ object, ObjectKind* kind) {
    const ObjectKind found = handles().kindOf(object);
    if (!isGdiObjectKind(found)) return failWith(ERROR_INVALID_HANDLE, nullptr);
    *kind = found;
    return handles().get<GdiObject>(object, found);
}

void* insertObject(ObjectKind kind, std::unique_ptr<Object> object) {
    void* handle = handles().insert(kind, std::move(object));
    if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return handle;
}

bool paintColor(const BrushObject& brush, COLORREF* color) {
    if (brush.hollow) return false;
    *color = brush.color;
    return true;
}

bool lineColor(const DeviceContextObject& dc, COLORREF* color) {
    const PenObject* pen = handles().get<PenObject>(dc.pen, ObjectKind::Pen);
    if (!pen || pen->style == PS_NULL) return false;
    *color = pen->color;
    return true;
}

bool callMustFail(faults::FaultName callName) {
    return kernel::failNow(callName);
}

}  // namespace ppc::gdi
