// Bitmaps: made from surfaces (the resource loader) or compatible with a DC.
#include <memory>

#include "gdi/gdi_objects.h"

namespace ppc::gdi {

namespace {

// Far beyond what the device's memory held; refusing it keeps a bad size from exhausting ours.
constexpr long long kMaxBitmapPixels = 4096LL * 4096LL;

HBITMAP insertBitmap(Surface pixels, bool monochrome) {
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->pixels = std::move(pixels);
    bitmap->monochrome = monochrome;
    return static_cast<HBITMAP>(insertObject(ObjectKind::Bitmap, std::move(bitmap)));
}

}  // namespace

HBITMAP createBitmap(Surface pixels) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.pixels.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height)) {
        kernel::refuse(ERROR_INVALID_PARAMETER, "pixels that do not match the size");
        return nullptr;
    }
    return insertBitmap(std::move(pixels), false);
}

Surface* bitmapPixels(HBITMAP bitmap) {
    BitmapObject* object = handles().get<BitmapObject>(bitmap, ObjectKind::Bitmap);
    return object ? &object->pixels : nullptr;
}

}  // namespace ppc::gdi

using namespace ppc;
using namespace ppc::gdi;

HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) {
    // No DC stands for the screen, as GetDC(NULL) would.
    DeviceContextObject* context = nullptr;
    if (dc && !(context = findDC(dc))) return nullptr;
    if (width < 0 || height < 0) return failWith(ERROR_INVALID_PARAMETER, nullptr);
    // As documented: an empty size gives a 1 x 1 monochrome bitmap.
    if (width == 0 || height == 0) return insertBitmap(Surface(1, 1, 0x000000), true);
    if (static_cast<long long>(width) * height > kMaxBitmapPixels) return failWith(ERROR_NOT_ENOUGH_MEMORY, nullptr);
    // A memory DC makes bitmaps of its selected bitmap's format: monochrome while it still holds
    // its default one, the classic surprise of the platform.
    bool monochrome = false;
    if (context && context->memory) {
        const BitmapObject* selected = handles().get<BitmapObject>(context->bitmap, ObjectKind::Bitmap);
        monochrome = selected && selected->monochrome;
    }
    return insertBitmap(Surface(width, height, 0x000000), monochrome);
}
