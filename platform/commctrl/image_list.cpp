// The command bar's image list: CommandBar_AddBitmap, TB_ADDBITMAP, and drawing its images.
#include <cstdint>

#include "commctrl/toolbar_parts.h"
#include "gdi/layer_gdi.h"
#include "kernel/failure.h"
#include "kernel/fault_point.h"

namespace ppc::commctrl {

namespace {

// The strips' ground, which shows the button's face, as toolbar images have it.
constexpr std::uint32_t kTransparentGround = 0xC0C0C0;

// More images than this would be a mistake, not a toolbar.
constexpr int kMaxImages = 256;

int refuse(DWORD error, const char* reason = nullptr, trace::Site site = {}) {
    kernel::refuse(error, reason, site);
    return -1;
}

}  // namespace

int addToolbarImages(HWND toolbar, ToolbarState& state, HBITMAP strip, int count, int width, int height) {
    const Surface* pixels = gdi::bitmapPixels(strip);
    if (!pixels) return refuse(ERROR_INVALID_HANDLE);
    if (count <= 0 || width <= 0 || height <= 0 || count > kMaxImages - static_cast<int>(state.images.size())) {
        return refuse(ERROR_INVALID_PARAMETER);
    }
    if (static_cast<long long>(count) * width > pixels->width || height > pixels->height) {
        return refuse(ERROR_INVALID_PARAMETER);
    }
    const int first = static_cast<int>(state.images.size());
    for (int i = 0; i < count; ++i) {
        Surface image(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) image.at(x, y) = pixels->at(i * width + x, y);
        }
        state.images.push_back(std::move(image));
    }
    layOutToolbar(toolbar, state);
    return first;
}

int addResourceImages(HWND toolbar, ToolbarState& state, HINSTANCE module, UINT_PTR id, int count, SIZE size) {
    HBITMAP strip = LoadBitmapW(module, MAKEINTRESOURCEW(id));
    if (!strip) return -1;
    const int first = addToolbarImages(toolbar, state, strip, count, size.cx, size.cy);
    const DWORD error = GetLastError();
    DeleteObject(strip);
    SetLastError(error);
    return first;
}

LRESULT addBitmap(HWND toolbar, ToolbarState& state, WPARAM count, LPARAM bitmap) {
    const auto* added = reinterpret_cast<const TBADDBITMAP*>(bitmap);
    if (!added || count == 0 || count > static_cast<WPARAM>(kMaxImages)) return refuse(ERROR_INVALID_PARAMETER);
    // Without an instance, nID is a bitmap of the caller's, which stays the caller's.
    if (!added->hInst) {
        return addToolbarImages(toolbar, state, reinterpret_cast<HBITMAP>(added->nID), static_cast<int>(count),
                                state.bitmapSize.cx, state.bitmapSize.cy);
    }
    return addResourceImages(toolbar, state, added->hInst, added->nID, static_cast<int>(count), state.bitmapSize);
}

void drawToolbarImage(HDC dc, const Surface& image, int x, int y, COLORREF face, bool enabled) {
    const std::uint32_t ground = pixelFromColorRef(face);
    const std::uint32_t greyed = pixelFromColorRef(GetSysColor(COLOR_BTNSHADOW));
    Surface shown = image;
    for (std::uint32_t& pixel : shown.pixels) {
        if (pixel == kTransparentGround) {
            pixel = ground;
        } else if (!enabled) {
            pixel = greyed;
        }
    }
    HBITMAP bitmap = gdi::createBitmap(std::move(shown));
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, bitmap);
    BitBlt(dc, x, y, image.width, image.height, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(bitmap);
}

}  // namespace ppc::commctrl

using namespace ppc::commctrl;

int WINAPI CommandBar_AddBitmap(HWND commandBar, HINSTANCE instance, int bitmapId, int imageCount, int imageWidth,
                                int imageHeight) {
    if (ppc::kernel::failNow("CommandBar_AddBitmap")) return -1;
    if (!IsWindow(commandBar)) return refuse(ERROR_INVALID_WINDOW_HANDLE);
    ToolbarState* state = toolbarOf(commandBar);
    if (!state) return refuse(ERROR_INVALID_PARAMETER);
    if (imageCount <= 0 || imageWidth <= 0 || imageHeight <= 0) return refuse(ERROR_INVALID_PARAMETER);
    const int first = addResourceImages(commandBar, *state, instance, static_cast<UINT_PTR>(bitmapId), imageCount,
                                        SIZE{imageWidth, imageHeight});
    // Later TB_ADDBITMAP strips are cut to the same size, as the device's command bar does.
    if (first >= 0) state->bitmapSize = SIZE{imageWidth, imageHeight};
    return first;
}
