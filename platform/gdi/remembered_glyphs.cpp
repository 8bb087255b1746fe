// The cache file of rendered glyphs: little-endian numbers and bytes, read strictly, replaced by a rename.
#include "gdi/remembered_glyphs.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "core/host_file.h"
#include "core/le_reader.h"

namespace ppc::gdi {

namespace {

// A program draws a few faces at a few sizes, with a few hundred characters: anything much larger
// is not a file of ours.
constexpr std::size_t kLargestFileBytes = 4 * 1024 * 1024;
// Holds for reading and for remember(), so the count that write() stores is one that read()
// accepts.
constexpr std::uint32_t kMostFaces = 64;
constexpr std::uint32_t kMostGlyphs = 4096;
constexpr std::uint32_t kLongestPath = 4096;
// Keeps width times height to at most 1024 * 1024 = 1048576 bytes of coverage.
constexpr std::uint32_t kLargestGlyphSide = 1024;
// The limit in both directions, from -100000 to 100000.
constexpr int kLargestMetric = 100000;
constexpr std::string_view kHeader = "vornik glyphs 1\n";
constexpr const char* kFileName = "glyphs";

// A number of `size` bytes (1, 4 or 8) no larger than `highest`; one out of range fails the reader,
// so that nothing more is read.
std::uint64_t unsignedNumber(LeReader& in, int size, std::uint64_t highest) {
    const std::uint64_t value = size == 1 ? in.u8() : size == 4 ? in.u32() : in.u64();
    // Callers may read several numbers in a row and check in.ok() once at the end, since after a
    // failure each number comes back as 0.
    if (value > highest) in.fail();
    return in.ok() ? value : 0;
}

// For 4 bytes, FF FF FF FF is read as 4294967295, shifted up by 32 bits and back down with its
// sign, which gives -1. With 8 bytes the shift is 0 and the bits are taken as they are.
long long signedNumber(LeReader& in, int size, long long lowest, long long highest) {
    const std::uint64_t raw = unsignedNumber(in, size, ~std::uint64_t{0});
    const int unused = 64 - 8 * size;
    // Sign-extended from its own width.
    const long long value = static_cast<long long>(raw << unused) >> unused;
    if (value < lowest || value > highest) in.fail();
    return in.ok() ? value : 0;
}

// No copy is made, so a caller that keeps the text turns it into a std::string.
std::string_view text(LeReader& in, std::size_t count) {
    const std::span<const unsigned char> taken = in.bytes(count);
    return {reinterpret_cast<const char*>(taken.data()), taken.size()};
}

// Lowest byte first: 0x0102 with size 4 is stored as 02 01 00 00.
void put(std::string& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

int metric(LeReader& in) {
    return static_cast<int>(signedNumber(in, 4, -kLargestMetric, kLargestMetric));
}

FileStamp readStamp(LeReader& in) {
    FileStamp read;
    read.size = signedNumber(in, 8, 0, INT64_MAX);
    read.seconds = signedNumber(in, 8, INT64_MIN, INT64_MAX);
    read.nanoseconds = signedNumber(in, 8, 0, 999'999'999);
    return read;
}

void put(std::string& out, const FileStamp& stamp) {
    // Seconds may be negative; the cast keeps all 64 bits and signedNumber() turns them back into
    // the same value.
    for (const long long number : {stamp.size, stamp.seconds, stamp.nanoseconds})
        put(out, static_cast<std::uint64_t>(number), 8);
}

// A face's metrics in the file's order, for reading, checking and writing alike.
template <class Metrics>
auto metricFields(Metrics& m) {
    // The order is part of the file format: moving or adding a field makes files with the same
    // header be read wrongly. For a const Metrics the pointers are const, as fits() and write()
    // need.
    return std::array{&m.emHeight,     &m.ascent,   &m.descent,         &m.internalLeading,    &m.externalLeading,
                      &m.averageWidth, &m.maxWidth, &m.underlineOffset, &m.underlineThickness, &m.strikeoutOffset};
}

// Only an absolute path without NUL bytes. Tabs and line feeds may stay, because the file stores
// each path with its length and needs no separators.
bool plainPath(std::string_view path) {
    if (path.empty() || path.front() != '/') return false;
    for (const char character : path) {
        if (character == '\0') return false;
    }
    return true;
}

bool readGlyph(LeReader& in, Glyph* glyph) {
    glyph->advance = metric(in);
    glyph->left = metric(in);
    glyph->top = metric(in);
    glyph->width = static_cast<int>(unsignedNumber(in, 4, kLargestGlyphSide));
    glyph->height = static_cast<int>(unsignedNumber(in, 4, kLargestGlyphSide));
    // After a failure above, width or height is 0, so no coverage is asked for on the strength of
    // a bad number.
    const std::span<const unsigned char> coverage = in.bytes(static_cast<std::size_t>(glyph->width) *
                                                             static_cast<std::size_t>(glyph->height));
    glyph->coverage.assign(coverage.begin(), coverage.end());
    return in.ok();
}

bool readFace(LeReader& in, GlyphFaceKey* key, RememberedFace* face) {
    const std::string_view path = text(in, static_cast<std::size_t>(unsignedNumber(in, 4, kLongestPath)));
    // Checked before anything is stored, because a failed length gives an empty path.
    if (!in.ok() || !plainPath(path)) return false;
    key->file = std::string(path);
    key->index = static_cast<int>(signedNumber(in, 4, 0, INT32_MAX));
    key->height = static_cast<int>(signedNumber(in, 4, INT32_MIN, INT32_MAX));
    key->bold = unsignedNumber(in, 1, 1) == 1;
    key->italic = unsignedNumber(in, 1, 1) == 1;
    face->stamp = readStamp(in);
    for (int* field : metricFields(face->metrics)) *field = metric(in);
    // The same lower limit of 1 that fits() applies before a face is remembered.
    if (!in.ok() || face->metrics.emHeight < 1) return false;
    const auto count = static_cast<std::uint32_t>(unsignedNumber(in, 4, kMostGlyphs));
    char32_t previous = 0;
    // Ends as soon as the reader fails, so a large count in a short file does not go on adding
    // empty glyphs.
    for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
        const auto character = static_cast<char32_t>(unsignedNumber(in, 4, 0x10FFFF));
        // In increasing order, each character once.
        if (i > 0 && character <= previous) return false;
        previous = character;
        // The glyph is read straight into the map; on failure read() throws the whole face away,
        // half-filled glyph included.
        if (!readGlyph(in, &face->glyphs[character])) return false;
    }
    return in.ok();
}

bool fitsMetric(int value) {
    return value >= -kLargestMetric && value <= kLargestMetric;
}

// What read() takes back: what it would refuse is never written.
bool fits(const FaceMetrics& m, const std::unordered_map<char32_t, Glyph>& glyphs) {
    for (const int* field : metricFields(m)) {
        if (!fitsMetric(*field)) return false;
    }
    if (m.emHeight < 1 || glyphs.size() > kMostGlyphs) return false;
    for (const auto& [character, glyph] : glyphs) {
        // The coverage has no length of its own in the file, so it must be exactly width times
        // height, or readGlyph() would take the following bytes for the wrong thing.
        if (character > 0x10FFFF || !fitsMetric(glyph.advance) || !fitsMetric(glyph.left) || !fitsMetric(glyph.top) ||
            glyph.width < 0 || glyph.height < 0 || glyph.width > static_cast<int>(kLargestGlyphSide) ||
            glyph.height > static_cast<int>(kLargestGlyphSide) ||
            glyph.coverage.size() != static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height)) {
            return false;
        }
    }
    return true;
}

// True while the font file's size and time match those taken when the face was remembered.
bool current(const std::string& file, const RememberedFace& face) {
    FileStamp now;
    return stampOf(file, &now) && now == face.stamp;
}

}  // namespace

void RememberedGlyphs::read() {
    // Each early return below leaves no faces, so the caller never sees part of a file.
    faces_.clear();
    std::string bytes;
    if (folder_.empty() ||
        readHostFile((folder_ + "/" + kFileName).c_str(), kLargestFileBytes, &bytes) != HostFileRead::Read) {
        return;
    }
    if (!std::string_view(bytes).starts_with(kHeader)) return;
    LeReader in(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), kHeader.size());
    const std::string_view renderer = text(in, static_cast<std::size_t>(unsignedNumber(in, 4, kLongestPath)));
    const FileStamp rendererStamp = readStamp(in);
    FileStamp now;
    // Glyphs are only good for the very library file that rendered them. If it has changed or
    // cannot be stamped, all faces are dropped before any is read.
    if (!in.ok() || !plainPath(renderer) || !stampOf(std::string(renderer), &now) || now != rendererStamp) return;
    const auto count = static_cast<std::uint32_t>(unsignedNumber(in, 4, kMostFaces));
    std::map<GlyphFaceKey, RememberedFace> read;
    // If the count could not be read it is 0; the loop is then skipped and the in.ok() test after
    // it refuses the file.
    for (std::uint32_t i = 0; i < count; ++i) {
        GlyphFaceKey key;
        RememberedFace face;
        // A second face with the same key refuses the whole file, as a malformed face does.
        if (!readFace(in, &key, &face) || !read.emplace(std::move(key), std::move(face)).second) return;
    }
    // Bytes left over after the last face also mean that the file is not in form.
    if (!in.ok() || in.remaining() != 0) return;
    faces_ = std::move(read);
    // Lets write() work after a successful read even if renderedBy() was not called.
    renderer_ = std::string(renderer);
}

// The pointer leads into faces_. read(), write() and a remember() for the same key can drop or
// change the face behind it; adding other faces does not disturb it.
const RememberedFace* RememberedGlyphs::find(const GlyphFaceKey& key) const {
    const auto found = faces_.find(key);
    if (found == faces_.end() || !current(key.file, found->second)) return nullptr;
    return &found->second;
}

void RememberedGlyphs::remember(const GlyphFaceKey& key, const FaceMetrics& metrics,
                                const std::unordered_map<char32_t, Glyph>& glyphs) {
    FileStamp stamp;
    if (!plainPath(key.file) || key.file.size() > kLongestPath || key.index < 0 || !fits(metrics, glyphs) ||
        !stampOf(key.file, &stamp)) {
        // What was remembered for the key goes as well, so that find() does not go on answering
        // with an older rendering.
        faces_.erase(key);
        return;
    }
    // Copying into an ordered map sorts the glyphs by character, the increasing order that
    // readFace() insists on.
    RememberedFace face{metrics, {glyphs.begin(), glyphs.end()}, stamp};
    const auto found = faces_.find(key);
    // When full, a new face is turned away, but one already there is still replaced.
    if (found == faces_.end() && faces_.size() >= kMostFaces) return;
    faces_[key] = std::move(face);
}

// The library is stamped at this moment, and read() compares against that stamp in the next run.
bool RememberedGlyphs::write() {
    FileStamp renderer;
    if (folder_.empty() || !plainPath(renderer_) || renderer_.size() > kLongestPath || !stampOf(renderer_, &renderer))
        return false;
    // Has to happen before faces_.size() is written below, since the count must match the faces
    // that follow.
    std::erase_if(faces_, [](const auto& entry) { return !current(entry.first.file, entry.second); });
    std::string out(kHeader);
    put(out, renderer_.size(), 4);
    out += renderer_;
    put(out, renderer);
    put(out, faces_.size(), 4);
    for (const auto& [key, face] : faces_) {
        put(out, key.file.size(), 4);
        out += key.file;
        put(out, static_cast<std::uint32_t>(key.index), 4);
        // Negative heights go out as their 32-bit pattern: -16 becomes 0xFFFFFFF0, and
        // signedNumber() reads -16 again.
        put(out, static_cast<std::uint32_t>(key.height), 4);
        put(out, key.bold ? 1 : 0, 1);
        put(out, key.italic ? 1 : 0, 1);
        put(out, face.stamp);
        for (const int* field : metricFields(face.metrics)) put(out, static_cast<std::uint32_t>(*field), 4);
        put(out, face.glyphs.size(), 4);
        // Field for field the order that readFace() and readGlyph() read; a change here needs the
        // same change there.
        for (const auto& [character, glyph] : face.glyphs) {
            put(out, character, 4);
            for (const int field : {glyph.advance, glyph.left, glyph.top})
                put(out, static_cast<std::uint32_t>(field), 4);
            put(out, static_cast<std::uint32_t>(glyph.width), 4);
            put(out, static_cast<std::uint32_t>(glyph.height), 4);
            out.append(reinterpret_cast<const char*>(glyph.coverage.data()), glyph.coverage.size());
        }
    }
    return replaceCacheFile(folder_, kFileName, out);
}

}  // namespace ppc::gdi
