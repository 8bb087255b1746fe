// Icons: an image with its transparent pixels, drawn with DrawIconEx and DrawIcon.
#include <algorithm>
#include <memory>
#include <utility>

#include "gdi/canvas.h"
#include "gdi/gdi_objects.h"

namespace ppc::gdi {

// Makes icons, reports what they hold and draws them. createIcon admits only a nonempty image
// whose pixels and transparency entries both match its size, and DrawIconEx depends on that when
// it uses one index for both. DrawIcon is the same drawing at the icon's own size.
HICON createIcon(Surface image, std::vector<std::uint8_t> transparent) {
    // Negative sides count as zero; otherwise two of them would multiply into a positive count.
    const std::size_t pixelCount = static_cast<std::size_t>(std::max(image.width, 0)) *
                                   static_cast<std::size_t>(std::max(image.height, 0));
    if (pixelCount == 0 || image.pixels.size() != pixelCount || transparent.size() != pixelCount)
        return failWith(ERROR_INVALID_PARAMETER, nullptr);
    auto icon = std::make_unique<IconObject>();
    icon->image = std::move(image);
    icon->transparent = std::move(transparent);
    return static_cast<HICON>(insertObject(ObjectKind::Icon, std::move(icon)));
}

BOOL destroyIcon(HICON icon) {
    // Looked up first so that a bad handle sets the icon error.
    if (!findIcon(icon)) return FALSE;
    handles().remove(icon, ObjectKind::Icon);
    return TRUE;
}

BOOL iconSize(HICON icon, int* width, int* height) {
    const IconObject* object = findIcon(icon);
    if (!object) return FALSE;
    if (width) *width = object->image.width;
    if (height) *height = object->image.height;
    return TRUE;
}

BOOL iconPixels(HICON icon, const Surface** image, const std::vector<std::uint8_t>** transparent) {
    const IconObject* object = findIcon(icon);
    if (!object) return FALSE;
    // The pointers lead into the icon itself and last only as long as it does.
    if (image) *image = &object->image;
    if (transparent) *transparent = &object->transparent;
    return TRUE;
}

}  // namespace ppc::gdi

using namespace ppc;
using namespace ppc::gdi;

BOOL WINAPI DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT /*step*/, HBRUSH flickerFreeBrush,
                       UINT flags) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return FALSE;
    const IconObject* object = findIcon(icon);
    if (!object) return FALSE;
    const BrushObject* background = nullptr;
    // No brush is fine, but a handle that is not a live brush fails the call before anything is
    // drawn.
    if (flickerFreeBrush && !(background = findBrush(flickerFreeBrush))) return FALSE;
    // Besides choosing the icon's own size, this keeps the divisors below positive.
    if (width <= 0) width = object->image.width;
    if (height <= 0) height = object->image.height;
    // With neither the mask nor the image asked for, both are used.
    if ((flags & DI_NORMAL) == 0) flags |= DI_NORMAL;

    Canvas canvas(*context);
    // Kept apart from the clipped area: scaling is measured from the icon's true corner, so
    // clipping its left or top does not shift the picture.
    const POINT corner = canvas.toSurface(x, y);
    const RECT area = intersection(canvas.areaAt(x, y, width, height), canvas.bounds());
    // With a flicker-free brush the icon is composed over that brush, as in an off-screen copy.
    COLORREF fillColor = 0;
    // A hollow brush fills nothing, and the icon then goes straight over what is there.
    if (background && paintColor(*background, &fillColor)) canvas.fill(area, canvas.pixelOf(fillColor));

    const bool masked = (flags & DI_MASK) != 0;
    const bool imaged = (flags & DI_IMAGE) != 0;
    const Surface& image = object->image;
    // Drawn at another size, each pixel takes the icon pixel it falls on.
    for (int row = area.top; row < area.bottom; ++row) {
        // A 32-pixel icon drawn 48 high takes row 10 from 10 * 32 / 48 = 6 and row 47 from 31. The
        // wider type keeps the product from overflowing.
        const int iconY = static_cast<int>(static_cast<long long>(row - corner.y) * image.height / height);
        for (int column = area.left; column < area.right; ++column) {
            const int iconX = static_cast<int>(static_cast<long long>(column - corner.x) * image.width / width);
            const std::size_t at = static_cast<std::size_t>(iconY) * static_cast<std::size_t>(image.width) +
                                   static_cast<std::size_t>(iconX);
            // Without DI_MASK the transparent pixels are drawn as well.
            if (masked && object->transparent[at] != 0) continue;
            // With the mask alone, the opaque pixels come out as a black silhouette.
            canvas.put(column, row, imaged ? image.at(iconX, iconY) : 0x000000);
        }
    }
    return TRUE;
}

BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon) {
    // The zero sizes make DrawIconEx fall back to the icon's own.
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}
