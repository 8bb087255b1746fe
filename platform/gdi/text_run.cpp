// Glyph runs on a canvas: anti-aliased ink blended in the text colour, underlines, the cell's
// background in opaque mode.
#include "gdi/text_run.h"

#include <numeric>

#include "core/runtime.h"
#include "core/utf.h"
#include "kernel/failure.h"

namespace ppc::gdi {

namespace {

constexpr int kBoldWeight = 600;  // FW_SEMIBOLD and above draw bold

void drawGlyph(Canvas& canvas, const Glyph& glyph, int penX, int baseline, std::uint32_t pixel) {
    const int left = penX + glyph.left;
    const int top = baseline - glyph.top;
    // Nothing of a glyph outside the clip would be touched: a long clipped line costs its width.
    const RECT& clip = canvas.bounds();
    if (left >= clip.right || left + glyph.width <= clip.left || top >= clip.bottom || top + glyph.height <= clip.top)
        return;
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            canvas.blend(left + column, top + row, pixel, glyph.coverageAt(column, row));
}

// The name may fill all LF_FACESIZE characters without a terminating zero.
std::u16string_view faceName(const LOGFONTW& font) {
    std::size_t length = 0;
    while (length < LF_FACESIZE && font.lfFaceName[length] != 0) ++length;
    return std::u16string_view(font.lfFaceName, length);
}

}  // namespace

std::u32string codePoints(const WCHAR* text, std::size_t count) {
    const std::u16string_view units(text, count);
    std::u32string result;
    result.reserve(count);
    for (std::size_t i = 0; i < count;) result.push_back(nextCodePoint(units, &i));
    return result;
}

FontFace* faceOf(FontObject& font) {
    if (!font.faceTried || font.resolvedWith != runtime().fontFile) {
        font.faceTried = true;
        font.resolvedWith = runtime().fontFile;
        FaceRequest request;
        request.family = toUtf8(faceName(font.logFont));
        request.height = font.logFont.lfHeight;
        request.bold = font.logFont.lfWeight >= kBoldWeight;
        request.italic = font.logFont.lfItalic != 0;
        font.face = openFace(request);
    }
    if (!font.face) kernel::refuse(ERROR_FILE_NOT_FOUND, "no font file for the face");
    return font.face;
}

FontObject* fontOf(const DeviceContextObject& dc, FontFace** face) {
    FontObject* font = findFont(dc.font);
    if (!font) return nullptr;
    *face = faceOf(*font);
    return *face ? font : nullptr;
}

int lineHeight(const FontFace& face) {
    const FaceMetrics& metrics = faceMetrics(face);
    return metrics.ascent + metrics.descent;
}

std::vector<int> advancesOf(FontFace& face, std::u32string_view text) {
    std::vector<int> advances;
    advances.reserve(text.size());
    for (const char32_t character : text) advances.push_back(faceGlyph(face, character).advance);
    return advances;
}

int widthOf(FontFace& face, std::u32string_view text) {
    int width = 0;
    for (const char32_t character : text) width += faceGlyph(face, character).advance;
    return width;
}

int drawRun(Canvas& canvas, const DeviceContextObject& dc, const FontObject& font, FontFace& face, POINT corner,
            const TextRun& run) {
    const std::vector<int> own = run.advances ? std::vector<int>{} : advancesOf(face, run.text);
    const std::vector<int>& advances = run.advances ? *run.advances : own;
    const int width = std::accumulate(advances.begin(), advances.end(), 0);
    const FaceMetrics& metrics = faceMetrics(face);
    if (run.fillBackground)
        canvas.fill(RECT{corner.x, corner.y, corner.x + width, corner.y + lineHeight(face)},
                    canvas.pixelOf(dc.backgroundColor));

    const std::uint32_t ink = canvas.pixelOf(dc.textColor);
    const int baseline = corner.y + metrics.ascent;
    const int underlineTop = baseline + metrics.underlineOffset;
    int penX = corner.x;
    for (std::size_t i = 0; i < run.text.size(); ++i) {
        drawGlyph(canvas, faceGlyph(face, run.text[i]), penX, baseline, ink);
        const int advance = i < advances.size() ? advances[i] : 0;
        const bool mnemonic = run.underlined && i < run.underlined->size() && (*run.underlined)[i];
        if (font.logFont.lfUnderline || mnemonic)
            canvas.fill(RECT{penX, underlineTop, penX + advance, underlineTop + metrics.underlineThickness}, ink);
        if (font.logFont.lfStrikeOut) {
            const int strikeTop = baseline - metrics.strikeoutOffset;
            canvas.fill(RECT{penX, strikeTop, penX + advance, strikeTop + metrics.underlineThickness}, ink);
        }
        penX += advance;
    }
    return width;
}

}  // namespace ppc::gdi
