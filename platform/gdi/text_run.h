// Measuring and drawing one line of text in a DC's font; shared by ExtTextOutW and DrawTextW.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "gdi/canvas.h"
#include "gdi/font_face.h"
#include "gdi/gdi_objects.h"

namespace ppc::gdi {

// UTF-16 to code points; an unpaired surrogate becomes U+FFFD.
std::u32string codePoints(const WCHAR* text, std::size_t count);

// The face of a font object, resolved on first use; null with ERROR_FILE_NOT_FOUND when no font
// file can be opened.
FontFace* faceOf(FontObject& font);
// The DC's font and its face; null (error set) when either is missing.
FontObject* fontOf(const DeviceContextObject& dc, FontFace** face);

int lineHeight(const FontFace& face);
std::vector<int> advancesOf(FontFace& face, std::u32string_view text);
int widthOf(FontFace& face, std::u32string_view text);

struct TextRun {
    std::u32string_view text;
    const std::vector<int>* advances = nullptr;     // one a character; the glyphs' own when null
    const std::vector<bool>* underlined = nullptr;  // characters marked by a mnemonic '&'
    bool fillBackground = false;                    // the background colour under the whole cell, as OPAQUE mode
};

// Draws `run` with its cell's top-left corner at `corner` (surface pixels) in the DC's text
// colour; answers the run's width.
int drawRun(Canvas& canvas, const DeviceContextObject& dc, const FontObject& font, FontFace& face, POINT corner,
            const TextRun& run);

}  // namespace ppc::gdi
