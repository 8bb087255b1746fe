// Memory DCs and surface DCs: their creation with the device's default objects, and deletion.
#include <memory>

#include "display/display.h"
#include "gdi/gdi_objects.h"

namespace ppc::gdi {

namespace {

constexpr int kBitsPerPixel = 24;
constexpr int kDotsPerInch = 96;

HDC insertDC(std::unique_ptr<DeviceContextObject> dc) {
    selectInto(*dc, stockObject(WHITE_BRUSH));
    selectInto(*dc, stockObject(BLACK_PEN));
    selectInto(*dc, stockObject(SYSTEM_FONT));
    if (dc->memory) selectInto(*dc, defaultBitmap());
    // Should the table be full, the counts left on the stock objects do no harm: they are
    // never deleted.
    return static_cast<HDC>(insertObject(ObjectKind::DeviceContext, std::move(dc)));
}

}  // namespace

HDC createSurfaceDC(Surface* surface, POINT origin, RECT clip, OwnerMask mask) {
    if (!surface) return failWith(ERROR_INVALID_PARAMETER, nullptr);
    auto dc = std::make_unique<DeviceContextObject>();
    dc->memory = false;
    dc->surface = surface;
    dc->origin = origin;
    dc->clip = clip;
    dc->mask = mask;
    return insertDC(std::move(dc));
}

BOOL setSurfaceDCGeometry(HDC dc, POINT origin, RECT clip) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return FALSE;
    if (context->memory) return failWith(ERROR_INVALID_HANDLE, FALSE);
    context->origin = origin;
    context->clip = clip;
    return TRUE;
}

}  // namespace ppc::gdi

using namespace ppc;
using namespace ppc::gdi;

HDC WINAPI CreateCompatibleDC(HDC dc) {
    if (callMustFail("CreateCompatibleDC")) return nullptr;
    if (dc && !findDC(dc)) return nullptr;
    return insertDC(std::make_unique<DeviceContextObject>());
}

BOOL WINAPI DeleteDC(HDC dc) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return FALSE;
    releaseAll(*context);
    handles().remove(dc, ObjectKind::DeviceContext);
    return TRUE;
}

int WINAPI GetDeviceCaps(HDC dc, int index) {
    if (!findDC(dc)) return 0;
    switch (index) {
        case HORZRES: return display::kScreenWidth;
        case VERTRES: return display::kScreenHeight;
        case BITSPIXEL: return kBitsPerPixel;
        case LOGPIXELSX:
        case LOGPIXELSY: return kDotsPerInch;
        default: ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "an index the device does not answer"); return 0;
    }
}
