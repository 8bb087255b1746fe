// Fonts in a page: no fontconfig, one face. The page puts the site's font file in place before the
// program starts and pins it (ppc::runtime().fontFile), as the tests pin theirs on the desktop.
#include <string>

#include "gdi/font_face.h"
#include "gdi/layer_gdi.h"

namespace ppc::gdi {

// No remembered glyphs either: a first visit has none to read, and a later visit in the same browser
// finds FreeType's code compiled already, so that they would save little of its start.
void startFontConfiguration(const std::string&) {}

// Nothing to ask again or to wait for: the face is the site's own.
void recheckFontConfiguration() {}

void finishFontConfiguration() {}

bool matchFontFile(const std::string&, bool, bool, std::string*, int*) {
    return false;
}

}  // namespace ppc::gdi
