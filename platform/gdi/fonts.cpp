// Logical fonts: CreateFontIndirectW, the dialogs' fonts and the dialog base units.
#include <memory>

#include "gdi/text_run.h"

namespace ppc::gdi {

namespace {

// Stores logical fonts behind handles and measures dialogs with them. createDialogFont turns
// points into pixels and passes a filled LOGFONTW to CreateFontIndirectW, which only copies it
// into a new object; the face is resolved later, when a caller such as dialogBaseUnits needs it.
constexpr int kDotsPerInch = 96;
constexpr int kPointsPerInch = 72;

// MulDiv's rounding, half away from zero.
int pixelsFromPoints(int points) {
    // 8 points give (768 + 36) / 72 = 11 pixels.
    const long long product = static_cast<long long>(points) * kDotsPerInch;
    const long long half = product >= 0 ? kPointsPerInch / 2 : -kPointsPerInch / 2;
    return static_cast<int>((product + half) / kPointsPerInch);
}

}  // namespace

HFONT createDialogFont(LPCWSTR faceName, int points) {
    LOGFONTW font{};
    // Negative asks for a character height, not a cell height.
    font.lfHeight = -pixelsFromPoints(points);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    // Stops one short of the array, so the zeroed last element still ends a long name.
    for (std::size_t i = 0; faceName && faceName[i] != 0 && i + 1 < LF_FACESIZE; ++i) font.lfFaceName[i] = faceName[i];
    return CreateFontIndirectW(&font);
}

BOOL dialogBaseUnits(HFONT font, int* baseWidth, int* baseHeight) {
    FontObject* object = findFont(font);
    if (!object) return FALSE;
    if (!baseWidth || !baseHeight) return failWith(ERROR_INVALID_PARAMETER, FALSE);
    FontFace* face = faceOf(*object);
    if (!face) return FALSE;
    // Halves the 52-letter total with rounding: 345 / 26 = 13, then 14 / 2 = 7.
    const int total = widthOf(*face, U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    *baseWidth = (total / 26 + 1) / 2;
    *baseHeight = lineHeight(*face);
    return TRUE;
}

}  // namespace ppc::gdi

using namespace ppc;
using namespace ppc::gdi;

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) return failWith(ERROR_INVALID_PARAMETER, nullptr);
    auto object = std::make_unique<FontObject>();
    object->logFont = *font;
    return static_cast<HFONT>(insertObject(ObjectKind::Font, std::move(object)));
}
