// What the rest of the layer needs of GDI beyond the device's API: DCs on the screen, bitmaps and
// icons made from surfaces, and the metrics that dialogs are laid out with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

#include "core/surface.h"

namespace ppc::gdi {

// Which pixels of a surface a DC may touch besides its clip rectangle: those whose entry in an
// owner map (one 16-bit window number per pixel, `stride` entries a row) equals `owner`. The
// window layer keeps that map for the screen, so that a window never draws over what covers it.
struct OwnerMask {
    const std::uint16_t* owners = nullptr;  // null: no mask
    int stride = 0;
    std::uint16_t owner = 0;
};

// A DC drawing on `surface` (not owned), logical (0, 0) at `origin` in surface pixels, clipped to
// `clip` (surface pixels, right and bottom excluded) and to `mask`. Every pixel it changes marks
// the surface as changed. Deleted with DeleteDC (or ReleaseDC/EndPaint in the window layer).
HDC createSurfaceDC(Surface* surface, POINT origin, RECT clip, OwnerMask mask);
// Moves a surface DC's origin and clip, for a window that moved while its DC was held.
BOOL setSurfaceDCGeometry(HDC dc, POINT origin, RECT clip);

// A bitmap object that owns `pixels`; the result of LoadBitmapW and CreateCompatibleBitmap.
HBITMAP createBitmap(Surface pixels);
// The pixels behind a bitmap handle, or null for a handle that is not a live bitmap.
Surface* bitmapPixels(HBITMAP bitmap);

// An icon: an image and, per pixel, whether it is transparent (the AND mask of an icon resource).
HICON createIcon(Surface image, std::vector<std::uint8_t> transparent);
BOOL destroyIcon(HICON icon);
// The icon's size, or false for a handle that is not a live icon.
BOOL iconSize(HICON icon, int* width, int* height);
// What a live icon holds, for the tests of those who make icons; false for any other handle.
BOOL iconPixels(HICON icon, const Surface** image, const std::vector<std::uint8_t>** transparent);

// The font a dialog asked for with DS_SETFONT: the face name resolved through fontconfig (or the
// pinned test font), `points` at 96 dpi.
HFONT createDialogFont(LPCWSTR faceName, int points);
// For the start-up, before the display opens, once a process: the font files fontconfig matched
// before are remembered in `cacheFolder` (none when empty), and a start whose files are all as they
// were uses them without loading fontconfig. Otherwise fontconfig loads its configuration on a
// thread of its own, so that the first text drawn need not wait for all of it.
void startFontConfiguration(const std::string& cacheFolder);
// After the first frame, at the first wait: fontconfig asked again for what this start trusted, in
// a child process when this one never loaded it, so that a font installed or removed is seen by the
// next start; then fontconfig's configuration is let go.
void recheckFontConfiguration();
// At the end of a run: waits for that work, for a few seconds at most.
void finishFontConfiguration();
// The platform's dialog base units for a font: the average width of "A".."Z" and "a".."z" and the
// text height, in pixels.
BOOL dialogBaseUnits(HFONT font, int* baseWidth, int* baseHeight);

// The system colour of a COLOR_ index, as FillRect takes it (index + 1 in place of a brush);
// GetSysColor answers from here too, so that both agree. False for an index out of range.
BOOL systemColor(int index, COLORREF* color);

}  // namespace ppc::gdi
