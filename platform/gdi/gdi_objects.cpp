// Handle lookups shared by the GDI calls, and the fault point they consult.
#include "gdi/gdi_objects.h"

#include "kernel/fault_point.h"

namespace ppc::gdi {

namespace {

template <class T>
T* lookUp(const void* handle, ObjectKind kind, const trace::Site& site, DWORD error = ERROR_INVALID_HANDLE) {
    T* object = handles().get<T>(handle, kind);
    if (!object) kernel::refuseHandle(error, handle, kind, site);
    return object;
}

}  // namespace

DeviceContextObject* findDC(HDC dc, trace::Site site) {
    return lookUp<DeviceContextObject>(dc, ObjectKind::DeviceContext, site);
}

BrushObject* findBrush(HBRUSH brush, trace::Site site) {
    return lookUp<BrushObject>(brush, ObjectKind::Brush, site);
}

FontObject* findFont(HFONT font, trace::Site site) {
    return lookUp<FontObject>(font, ObjectKind::Font, site);
}

IconObject* findIcon(HICON icon, trace::Site site) {
    return lookUp<IconObject>(icon, ObjectKind::Icon, site, ERROR_INVALID_ICON_HANDLE);
}

GdiObject* findGdiObject(HGDIOBJ object, ObjectKind* kind, trace::Site site) {
    const ObjectKind found = handles().kindOf(object);
    if (!isGdiObjectKind(found)) return failWith(ERROR_INVALID_HANDLE, nullptr, "not the handle of a GDI object", site);
    *kind = found;
    return handles().get<GdiObject>(object, found);
}

void* insertObject(ObjectKind kind, std::unique_ptr<Object> object) {
    void* handle = handles().insert(kind, std::move(object));
    if (!handle) kernel::refuse(ERROR_NOT_ENOUGH_MEMORY, "the handle table is full");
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
