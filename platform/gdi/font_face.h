// Faces of fonts at one size, with their metrics and rendered glyphs, cached for the process and
// from one run to the next. The rest of GDI sees fonts only through this file; FreeType and
// fontconfig stay behind it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ppc::gdi {

struct FaceRequest {
    std::string family;  // UTF-8; empty for the default sans face
    int height = 0;      // as lfHeight: negative the character height, positive the cell height
    bool bold = false;
    bool italic = false;
};

// In whole pixels, as the device's text metrics are.
struct FaceMetrics {
    int emHeight = 0;
    int ascent = 0;   // above the baseline, the baseline's row excluded
    int descent = 0;  // from the baseline's row down
    int internalLeading = 0;
    int externalLeading = 0;
    int averageWidth = 0;
    int maxWidth = 0;
    int underlineOffset = 0;  // rows below the baseline row to the underline's first row
    int underlineThickness = 1;
    int strikeoutOffset = 0;  // rows above the baseline to the strike-out line
};

// Grey coverage, 0 to 255, row by row; placed relative to the pen on the baseline.
struct Glyph {
    int advance = 0;
    int left = 0;  // from the pen to the image's first column
    int top = 0;   // from the baseline up to the image's first row
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;

    int coverageAt(int column, int row) const {
        return coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(column)];
    }
};

struct FontFace;

// The face for a request: the pinned font file (ppc::runtime().fontFile) when one is set, else
// fontconfig's closest match. Styles the file lacks are made (slanted, emboldened). Null when no
// font file can be opened.
FontFace* openFace(const FaceRequest& request);
const FaceMetrics& faceMetrics(const FontFace& face);
// Control characters have no ink and no width.
const Glyph& faceGlyph(FontFace& face, char32_t character);

// fontconfig's file for a family and style, found once a process and remembered from run to run
// (gdi/font_match.h); false when it has none.
bool matchFontFile(const std::string& family, bool bold, bool italic, std::string* file, int* index);

// Faces and glyphs rendered before are taken from `cacheFolder` (gdi/remembered_glyphs.h) as long as
// their font files are as they were, FreeType loaded only for what it lacks; once a process, before
// any face is opened.
void rememberGlyphsIn(const std::string& cacheFolder);
// What FreeType rendered since, written there for the next start.
void keepRenderedGlyphs();

}  // namespace ppc::gdi
