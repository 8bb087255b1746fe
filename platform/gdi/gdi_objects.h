// The objects behind GDI handles, and the lookups every GDI call starts with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "core/fault_names.h"
#include "core/handle_table.h"
#include "core/surface.h"
#include "gdi/layer_gdi.h"
#include "kernel/failure.h"

namespace ppc::gdi {

struct FontFace;

// What brushes, pens, bitmaps and fonts share: stock objects are never deleted, and an object
// held by a DC cannot be deleted until every DC has let it go.
struct GdiObject : Object {
    int stockIndex = -1;  // the GetStockObject index, or -1
    int selections = 0;   // how many DCs hold it now
};

struct BrushObject : GdiObject {
    bool hollow = false;
    COLORREF color = 0;
};

struct PenObject : GdiObject {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct BitmapObject : GdiObject {
    Surface pixels;
    bool monochrome = false;  // only black and white pixels, as the device's 1-bit bitmaps
};

struct FontObject : GdiObject {
    LOGFONTW logFont{};
    // Resolved on first use, so that a font made and never drawn with costs no font lookup; again
    // when the pinned font file has changed since.
    FontFace* face = nullptr;
    bool faceTried = false;
    std::string resolvedWith;
};

struct IconObject : Object {
    Surface image;
    std::vector<std::uint8_t> transparent;  // one entry a pixel, nonzero where the icon is clear
};

struct DeviceContextObject : Object {
    // A memory DC draws on its selected bitmap; a surface DC on a surface it does not own.
    bool memory = true;
    Surface* surface = nullptr;
    POINT origin{};
    RECT clip{};
    OwnerMask mask{};

    HBITMAP bitmap = nullptr;
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HFONT font = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
};

inline bool isGdiObjectKind(ObjectKind kind) {
    return kind == ObjectKind::Brush || kind == ObjectKind::Pen || kind == ObjectKind::Bitmap ||
           kind == ObjectKind::Font;
}

// Each lookup answers null with ERROR_INVALID_HANDLE (ERROR_INVALID_ICON_HANDLE for icons) set
// when the handle is not a live object of its kind, traced for the call that asked.
DeviceContextObject* findDC(HDC dc, trace::Site site = {});
BrushObject* findBrush(HBRUSH brush, trace::Site site = {});
FontObject* findFont(HFONT font, trace::Site site = {});
IconObject* findIcon(HICON icon, trace::Site site = {});

// Any brush, pen, bitmap or font, with its kind; null (ERROR_INVALID_HANDLE) for anything else.
GdiObject* findGdiObject(HGDIOBJ object, ObjectKind* kind, trace::Site site = {});

// The colour a brush paints with; false for a hollow brush, which paints nothing.
bool paintColor(const BrushObject& brush, COLORREF* color);
// The colour the DC's pen draws with; false for the NULL pen, which draws nothing.
bool lineColor(const DeviceContextObject& dc, COLORREF* color);

// Puts `object` into the DC in place of the one of its kind, and answers the one displaced.
HGDIOBJ selectInto(DeviceContextObject& dc, HGDIOBJ object);
// Lets go of everything a DC holds, before it is deleted.
void releaseAll(DeviceContextObject& dc);

// The stock objects (created on first use, and again after the handle table was cleared) and the
// 1 x 1 monochrome bitmap every new memory DC holds.
HGDIOBJ stockObject(int index);
HBITMAP defaultBitmap();

// Puts a new object in the handle table; null with ERROR_NOT_ENOUGH_MEMORY when it is full.
void* insertObject(ObjectKind kind, std::unique_ptr<Object> object);

// Sets the error of a failing call, traced, and answers its failure value.
using kernel::failWith;

// True when a test asked this call to fail; the error code is then already set.
bool callMustFail(faults::FaultName callName);

}  // namespace ppc::gdi
