// Font files opened with FreeType at the requested size: metrics as the device reports them, and
// anti-aliased glyphs rendered once and kept, from one run to the next when the cache folder is
// known, so that a start whose text was drawn before needs no FreeType at all.
#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "core/runtime.h"
#include "gdi/font_face.h"
#include "gdi/freetype_library.h"
#include "gdi/remembered_glyphs.h"

namespace ppc::gdi {

struct FontFace {
    GlyphFaceKey key;
    FT_Face face = nullptr;  // opened once a glyph must be rendered (or the metrics measured)
    bool opened = false;     // FreeType was asked to open it
    bool embolden = false;
    bool slant = false;
    FaceMetrics metrics;
    std::unordered_map<char32_t, Glyph> glyphs;

    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();
};

namespace {

// The device's default size: its 8-point system font at 96 dpi.
constexpr int kDefaultEmHeight = 11;
constexpr int kLargestEmHeight = 1000;

const freetype::Library* ft() {
    static const freetype::Library* library = freetype::load(nullptr);
    return library;
}

class FaceCache {
public:
    FaceCache() = default;
    FaceCache(const FaceCache&) = delete;
    FaceCache& operator=(const FaceCache&) = delete;
    ~FaceCache() {
        faces_.clear();
        if (library_) ft()->Done_FreeType(library_);
    }

    FT_Library library() {
        if (!library_ && ft() && ft()->Init_FreeType(&library_) != 0) library_ = nullptr;
        return library_;
    }
    std::map<GlyphFaceKey, std::unique_ptr<FontFace>>& faces() { return faces_; }
    RememberedGlyphs& remembered() { return remembered_; }
    // FreeType rendered something this run that the cache folder does not have yet.
    void rendered() { unsaved_ = remembered_.enabled(); }

    void keep() {
        if (!unsaved_) return;
        unsaved_ = false;
        for (const auto& [key, font] : faces_) remembered_.remember(key, font->metrics, font->glyphs);
        remembered_.renderedBy(freetype::libraryFile());
        remembered_.write();
    }

private:
    FT_Library library_ = nullptr;
    std::map<GlyphFaceKey, std::unique_ptr<FontFace>> faces_;
    RememberedGlyphs remembered_;
    bool unsaved_ = false;
};

// The process's, not a run's: the faces and glyphs of the host's font files (gdi/run_state.h).
FaceCache& cache() {
    static FaceCache instance;
    return instance;
}

int scaled(long fontUnits, int emHeight, int unitsPerEm) {
    const long long product = static_cast<long long>(fontUnits) * emHeight;
    const long long half = unitsPerEm / 2;
    return static_cast<int>(product >= 0 ? (product + half) / unitsPerEm : -((-product + half) / unitsPerEm));
}

// The vertical extent the device measures a face by: the Windows ascent and descent of its OS/2
// table when it has one, else the horizontal header's.
void designExtent(FT_Face face, long* ascent, long* descent, long* lineGap) {
    const auto* os2 = static_cast<const TT_OS2*>(ft()->Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* header = static_cast<const TT_HoriHeader*>(ft()->Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        *ascent = os2->usWinAscent;
        *descent = os2->usWinDescent;
        const long headerHeight = header ? header->Ascender - header->Descender : *ascent + *descent;
        const long gap = header ? header->Line_Gap : 0;
        *lineGap = std::max(0L, gap - ((*ascent + *descent) - headerHeight));
        return;
    }
    *ascent = face->ascender;
    *descent = -face->descender;
    *lineGap = std::max(0L, static_cast<long>(face->height) - (*ascent + *descent));
}

int emHeightFor(FT_Face face, int height) {
    if (height < 0) return std::min(-height, kLargestEmHeight);
    if (height == 0) return kDefaultEmHeight;
    long ascent = 0, descent = 0, gap = 0;
    designExtent(face, &ascent, &descent, &gap);
    const long cell = std::max(1L, ascent + descent);
    return std::clamp(scaled(height, face->units_per_EM, static_cast<int>(cell)), 1, kLargestEmHeight);
}

FaceMetrics metricsOf(FT_Face face, int emHeight) {
    const int units = std::max<int>(1, face->units_per_EM);
    long ascent = 0, descent = 0, gap = 0;
    designExtent(face, &ascent, &descent, &gap);
    FaceMetrics metrics;
    metrics.emHeight = emHeight;
    metrics.ascent = scaled(ascent, emHeight, units);
    metrics.descent = scaled(descent, emHeight, units);
    metrics.internalLeading = std::max(0, metrics.ascent + metrics.descent - emHeight);
    metrics.externalLeading = scaled(gap, emHeight, units);
    const auto* os2 = static_cast<const TT_OS2*>(ft()->Get_Sfnt_Table(face, FT_SFNT_OS2));
    metrics.averageWidth = os2 && os2->version != 0xFFFF ? scaled(os2->xAvgCharWidth, emHeight, units) : 0;
    metrics.maxWidth = scaled(face->bbox.xMax - face->bbox.xMin, emHeight, units);
    metrics.underlineThickness = std::max(1, scaled(face->underline_thickness, emHeight, units));
    metrics.underlineOffset = std::clamp(scaled(-face->underline_position, emHeight, units), 1,
                                         std::max(1, metrics.descent - metrics.underlineThickness));
    metrics.strikeoutOffset = os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0
                                  ? scaled(os2->yStrikeoutPosition, emHeight, units)
                                  : metrics.ascent / 3;
    return metrics;
}

// The face's file opened by FreeType at the face's size, once; with `measure`, its metrics taken
// from it (a remembered face has them already). False when it cannot be.
bool openWithFreeType(FontFace& font, bool measure) {
    if (font.opened) return font.face != nullptr;
    font.opened = true;
    FT_Library library = cache().library();
    if (!library || ft()->New_Face(library, font.key.file.c_str(), font.key.index, &font.face) != 0) {
        font.face = nullptr;
        return false;
    }
    const int emHeight = measure ? emHeightFor(font.face, font.key.height) : font.metrics.emHeight;
    if (!FT_IS_SCALABLE(font.face) || ft()->Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(emHeight)) != 0) {
        ft()->Done_Face(font.face);
        font.face = nullptr;
        return false;
    }
    font.embolden = font.key.bold && !(font.face->style_flags & FT_STYLE_FLAG_BOLD);
    font.slant = font.key.italic && !(font.face->style_flags & FT_STYLE_FLAG_ITALIC);
    if (measure) font.metrics = metricsOf(font.face, emHeight);
    return true;
}

std::unique_ptr<FontFace> load(const GlyphFaceKey& key) {
    auto loaded = std::make_unique<FontFace>();
    loaded->key = key;
    if (const RememberedFace* remembered = cache().remembered().find(key)) {
        loaded->metrics = remembered->metrics;
        loaded->glyphs.insert(remembered->glyphs.begin(), remembered->glyphs.end());
        return loaded;
    }
    if (!openWithFreeType(*loaded, true)) return nullptr;
    cache().rendered();
    if (loaded->metrics.averageWidth <= 0) loaded->metrics.averageWidth = faceGlyph(*loaded, U'x').advance;
    return loaded;
}

// The device's made-up bold: the ink drawn twice, one pixel apart, and one pixel more advance.
void smear(Glyph& glyph) {
    if (glyph.width == 0) {
        ++glyph.advance;
        return;
    }
    std::vector<std::uint8_t> wider;
    wider.reserve(static_cast<std::size_t>(glyph.width + 1) * static_cast<std::size_t>(glyph.height));
    for (int row = 0; row < glyph.height; ++row) {
        for (int column = 0; column <= glyph.width; ++column) {
            const int here = column < glyph.width ? glyph.coverageAt(column, row) : 0;
            const int before = column > 0 ? glyph.coverageAt(column - 1, row) : 0;
            wider.push_back(static_cast<std::uint8_t>(std::max(here, before)));
        }
    }
    glyph.coverage = std::move(wider);
    ++glyph.width;
    ++glyph.advance;
}

Glyph render(FontFace& font, char32_t character) {
    Glyph glyph;
    if (character < 0x20 || character == 0x7F || !openWithFreeType(font, false)) return glyph;
    cache().rendered();
    FT_Face face = font.face;
    const FT_UInt index = ft()->Get_Char_Index(face, character);
    if (ft()->Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    if (font.slant) ft()->GlyphSlot_Oblique(slot);
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (ft()->Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (int column = 0; column < glyph.width; ++column) {
            const std::uint8_t value = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                           ? ((line[column / 8] >> (7 - column % 8)) & 1 ? 255 : 0)
                                           : line[column];
            glyph.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(glyph.width) +
                           static_cast<std::size_t>(column)] = value;
        }
    }
    if (font.embolden) smear(glyph);
    return glyph;
}

}  // namespace

FontFace::~FontFace() {
    if (face) ft()->Done_Face(face);
}

FontFace* openFace(const FaceRequest& request) {
    std::string file = runtime().fontFile;
    int index = 0;
    if (file.empty() && !matchFontFile(request.family, request.bold, request.italic, &file, &index)) return nullptr;
    const GlyphFaceKey key{file, index, request.height, request.bold, request.italic};
    auto& faces = cache().faces();
    if (auto found = faces.find(key); found != faces.end()) return found->second.get();
    std::unique_ptr<FontFace> loaded = load(key);
    if (!loaded) return nullptr;
    return faces.emplace(key, std::move(loaded)).first->second.get();
}

void rememberGlyphsIn(const std::string& cacheFolder) {
    RememberedGlyphs& remembered = cache().remembered();
    remembered = RememberedGlyphs(cacheFolder);
    remembered.read();
}

void keepRenderedGlyphs() {
    cache().keep();
}

const FaceMetrics& faceMetrics(const FontFace& face) {
    return face.metrics;
}

const Glyph& faceGlyph(FontFace& face, char32_t character) {
    auto found = face.glyphs.find(character);
    if (found == face.glyphs.end()) found = face.glyphs.emplace(character, render(face, character)).first;
    return found->second;
}

}  // namespace ppc::gdi
