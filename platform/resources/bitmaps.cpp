// LoadBitmapW: a BITMAP resource decoded into a bitmap object of GDI.
#include "gdi/layer_gdi.h"
#include "kernel/failure.h"
#include "kernel/fault_point.h"
#include "resources/dib.h"
#include "resources/modules.h"

using namespace ppc::resources;

HBITMAP WINAPI LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    if (ppc::kernel::failNow("LoadBitmapW")) return nullptr;
    // A null instance asks for the system's predefined bitmaps, none of which the device's
    // programs here use.
    if (!instance) {
        ppc::kernel::refuse(ERROR_RESOURCE_NAME_NOT_FOUND, "no system bitmaps");
        return nullptr;
    }
    ModuleObject* module = findModule(instance);
    if (!module) return nullptr;
    const ResourceEntry* entry = findEntry(*module, name, RT_BITMAP);
    if (!entry) return nullptr;
    DibImage image;
    if (!decodeDib(entry->data, DibForm::Bitmap, &image)) {
        ppc::kernel::refuse(ERROR_INVALID_DATA, "a bitmap that cannot be read");
        return nullptr;
    }
    return ppc::gdi::createBitmap(std::move(image.pixels));
}
