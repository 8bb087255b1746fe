// A DC's text attributes: text and background colours, and the background mode.
#include "gdi/gdi_objects.h"

using namespace ppc;
using namespace ppc::gdi;

namespace {

using ColorSlot = COLORREF DeviceContextObject::*;

// The member pointer picks which colour is replaced, so text and background share one path. The
// previous colour is returned so that a caller can put it back.
COLORREF replaceColor(HDC dc, ColorSlot slot, COLORREF color) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return CLR_INVALID;
    const COLORREF previous = context->*slot;
    // Dropping the top byte means a colour stored here can never equal CLR_INVALID, which the
    // callers get for a bad DC.
    context->*slot = color & 0x00FFFFFF;
    return previous;
}

COLORREF colorOf(HDC dc, ColorSlot slot) {
    const DeviceContextObject* context = findDC(dc);
    return context ? context->*slot : CLR_INVALID;
}

}  // namespace

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    return replaceColor(dc, &DeviceContextObject::textColor, color);
}

COLORREF WINAPI GetTextColor(HDC dc) {
    return colorOf(dc, &DeviceContextObject::textColor);
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
    return replaceColor(dc, &DeviceContextObject::backgroundColor, color);
}

COLORREF WINAPI GetBkColor(HDC dc) {
    return colorOf(dc, &DeviceContextObject::backgroundColor);
}

int WINAPI SetBkMode(HDC dc, int mode) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return 0;
    // Checked before anything is stored, so a refused mode leaves the current one in force. Both
    // valid modes are non-zero, which keeps 0 free to signal failure.
    if (mode != TRANSPARENT && mode != OPAQUE) return failWith(ERROR_INVALID_PARAMETER, 0);
    const int previous = context->backgroundMode;
    context->backgroundMode = mode;
    return previous;
}

int WINAPI GetBkMode(HDC dc) {
    const DeviceContextObject* context = findDC(dc);
    // DrawTextW reads the same field and fills behind its text when it is OPAQUE.
    return context ? context->backgroundMode : 0;
}
