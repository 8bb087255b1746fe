// Text at a point: ExtTextOutW, and the measuring calls GetTextExtentPoint32W and GetTextMetricsW.
#include "gdi/text_run.h"

#include "core/utf.h"

namespace ppc::gdi {

namespace {

constexpr BYTE kVariablePitchTrueTypeSwiss = 0x01 | 0x02 | 0x04 | 0x20;
constexpr int kDotsPerInch = 96;

// ExtTextOutW's spacing is given a UTF-16 unit; a surrogate pair is one character here.
std::vector<int> spacingOf(const WCHAR* text, UINT count, const int* dx) {
    const std::u16string_view units(text, count);
    std::vector<int> advances;
    for (UINT i = 0; i < count; ++i) {
        const bool pair = isSurrogatePairAt(units, i);
        advances.push_back(pair ? dx[i] + dx[i + 1] : dx[i]);
        if (pair) ++i;
    }
    return advances;
}

}  // namespace

}  // namespace ppc::gdi

using namespace ppc;
using namespace ppc::gdi;

BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR string, UINT count,
                        const int* dx) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return FALSE;
    if (count > 0 && !string) return failWith(ERROR_INVALID_PARAMETER, FALSE);
    FontFace* face = nullptr;
    const FontObject* font = count > 0 ? fontOf(*context, &face) : nullptr;
    if (count > 0 && !font) return FALSE;

    Canvas canvas(*context);
    if (rect) {
        const RECT area = canvas.toSurface(*rect);
        if (options & ETO_OPAQUE) canvas.fill(area, canvas.pixelOf(context->backgroundColor));
        if (options & ETO_CLIPPED) canvas.narrow(area);
    }
    if (count == 0) return TRUE;

    const std::u32string text = codePoints(string, count);
    const std::vector<int> spacing = dx ? spacingOf(string, count, dx) : std::vector<int>{};
    TextRun run;
    run.text = text;
    run.advances = dx ? &spacing : nullptr;
    run.fillBackground = context->backgroundMode == OPAQUE;
    drawRun(canvas, *context, *font, *face, canvas.toSurface(x, y), run);
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR string, int count, LPSIZE size) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return FALSE;
    if (count < 0 || (count > 0 && !string) || !size) return failWith(ERROR_INVALID_PARAMETER, FALSE);
    FontFace* face = nullptr;
    if (!fontOf(*context, &face)) return FALSE;
    size->cx = widthOf(*face, codePoints(string, static_cast<std::size_t>(count)));
    size->cy = lineHeight(*face);
    return TRUE;
}

BOOL WINAPI GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return FALSE;
    if (!metrics) return failWith(ERROR_INVALID_PARAMETER, FALSE);
    FontFace* face = nullptr;
    const FontObject* font = fontOf(*context, &face);
    if (!font) return FALSE;
    const FaceMetrics& measured = faceMetrics(*face);
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = measured.ascent + measured.descent;
    metrics->tmAscent = measured.ascent;
    metrics->tmDescent = measured.descent;
    metrics->tmInternalLeading = measured.internalLeading;
    metrics->tmExternalLeading = measured.externalLeading;
    metrics->tmAveCharWidth = measured.averageWidth;
    metrics->tmMaxCharWidth = measured.maxWidth;
    metrics->tmWeight = font->logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : font->logFont.lfWeight;
    metrics->tmDigitizedAspectX = kDotsPerInch;
    metrics->tmDigitizedAspectY = kDotsPerInch;
    metrics->tmFirstChar = 0x0020;
    metrics->tmLastChar = 0xFFFC;
    metrics->tmDefaultChar = 0x001F;
    metrics->tmBreakChar = 0x0020;
    metrics->tmItalic = font->logFont.lfItalic;
    metrics->tmUnderlined = font->logFont.lfUnderline;
    metrics->tmStruckOut = font->logFont.lfStrikeOut;
    metrics->tmPitchAndFamily = kVariablePitchTrueTypeSwiss;
    metrics->tmCharSet = font->logFont.lfCharSet;
    return TRUE;
}
