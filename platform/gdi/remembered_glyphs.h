// Rendered glyphs kept from one run to the next in the layer's cache folder, with their faces'
// metrics and the size and time each font file had then, so that a start can draw its text without
// FreeType.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "gdi/cache_file.h"
#include "gdi/font_face.h"

namespace ppc::gdi {

// A face as the text code opens it: a face of a file at a requested height and style.
struct GlyphFaceKey {
    std::string file;
    int index = 0;
    int height = 0;  // as lfHeight
    bool bold = false;
    bool italic = false;
    // Spelled out: the page's standard library (libc++ 14) cannot default it over a string.
    bool operator<(const GlyphFaceKey& other) const {
        return std::tie(file, index, height, bold, italic) <
               std::tie(other.file, other.index, other.height, other.bold, other.italic);
    }
};

// What is remembered of one face.
struct RememberedFace {
    FaceMetrics metrics;
    std::map<char32_t, Glyph> glyphs;
    FileStamp stamp;  // the font file's, when it was rendered
};

// The file "glyphs" of a cache folder, with the library file that rendered them: another FreeType
// renders everything again. It is outside input: what cannot be read whole and in form counts as
// nothing remembered.
class RememberedGlyphs {
public:
    RememberedGlyphs() = default;  // remembers nothing, writes nowhere
    explicit RememberedGlyphs(std::string folder) : folder_(std::move(folder)) {}

    // The library file that renders what is remembered from now on; the file is written only once
    // it is known.
    void renderedBy(const std::string& libraryFile) { renderer_ = libraryFile; }

    bool enabled() const { return !folder_.empty(); }
    // Replaces what is remembered with what the file holds.
    void read();
    // The face remembered for a key, when its file is still a regular file of the same size and
    // modification time; null otherwise.
    const RememberedFace* find(const GlyphFaceKey& key) const;
    // Remembers a face's metrics and glyphs in place of what was, with its file's size and time now;
    // a face whose file cannot be described, or that the file could not hold, is not remembered.
    void remember(const GlyphFaceKey& key, const FaceMetrics& metrics,
                  const std::unordered_map<char32_t, Glyph>& glyphs);
    // Replaces the file atomically, making the folder (and the one above) when missing, and drops
    // what is no longer current; false when it cannot, which costs only the next start's time.
    bool write();

private:
    std::string folder_;
    std::string renderer_;
    std::map<GlyphFaceKey, RememberedFace> faces_;
};

}  // namespace ppc::gdi
