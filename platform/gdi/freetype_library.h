// FreeType loaded when a glyph must be rendered, so that a start whose glyphs are remembered maps none of it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <string>

namespace ppc::gdi::freetype {

// Every FreeType call the text code makes, laid out by hand: clang-format cannot lay out a macro list.
// clang-format off
#define VORNIK_FREETYPE_CALLS(CALL)                                                                      \
    CALL(Done_Face) CALL(Done_FreeType) CALL(Get_Char_Index) CALL(Get_Sfnt_Table) CALL(GlyphSlot_Oblique) \
    CALL(Init_FreeType) CALL(Load_Glyph) CALL(New_Face) CALL(Render_Glyph) CALL(Set_Pixel_Sizes)
// clang-format on

struct Library {
#define VORNIK_FREETYPE_MEMBER(name) decltype(&FT_##name) name = nullptr;
    VORNIK_FREETYPE_CALLS(VORNIK_FREETYPE_MEMBER)
#undef VORNIK_FREETYPE_MEMBER

    template <class Each>
    void visit(Each&& each) {
#define VORNIK_FREETYPE_VISIT(name) each(name, "FT_" #name);
        VORNIK_FREETYPE_CALLS(VORNIK_FREETYPE_VISIT)
#undef VORNIK_FREETYPE_VISIT
    }
};

// The runtime library (libfreetype.so.6), loaded on the first call and kept for the life of the
// process; in a page, where FreeType is built into the program, its own calls. Null, with why in
// *error, when it or one of its calls is missing.
const Library* load(std::string* error);

// The file the library was loaded from, once loaded with dlopen; empty otherwise.
std::string libraryFile();

}  // namespace ppc::gdi::freetype
