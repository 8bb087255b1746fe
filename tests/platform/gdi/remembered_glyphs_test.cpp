// Glyphs remembered from run to run: what is written reads back, what was changed or damaged reads
// as nothing, and a face whose font file changed is not used.
// Sources: the layer's own: the glyphs remembered between starts in the cache folder.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "gdi/remembered_glyphs.h"
#include "support/pinned_font.h"
#include "support/temp_dir.h"

namespace {

using ppc::gdi::FaceMetrics;
using ppc::gdi::Glyph;
using ppc::gdi::GlyphFaceKey;
using ppc::gdi::RememberedGlyphs;

class RememberedGlyphsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::writeFile(font(), testing_support::readFile(testing_support::pinnedFontFile()));
        testing_support::writeFile(renderer(), "FreeType's stand-in");
    }

    std::string font() const { return (folder_ / "face.ttf").string(); }
    std::string renderer() const { return (folder_ / "libfreetype.so.6").string(); }
    // The file's bytes before the first face: header, renderer and the count of faces.
    std::size_t headerBytes() const { return 16 + 4 + renderer().size() + 24 + 4; }
    std::string cacheFolder() const { return (folder_ / "cache").string(); }
    std::filesystem::path cacheFile() const { return folder_ / "cache" / "glyphs"; }
    GlyphFaceKey key(int height = -11, bool bold = false) const { return GlyphFaceKey{font(), 0, height, bold, false}; }

    static FaceMetrics metrics() {
        FaceMetrics m;
        m.emHeight = 11;
        m.ascent = 10;
        m.descent = 3;
        m.internalLeading = 2;
        m.averageWidth = 6;
        m.maxWidth = 20;
        m.underlineOffset = 1;
        m.strikeoutOffset = -3;  // every field its own, and a negative one
        return m;
    }
    static std::unordered_map<char32_t, Glyph> glyphs() {
        return {{U'A', Glyph{7, 0, 8, 2, 3, {0, 10, 20, 30, 40, 255}}},
                {U' ', Glyph{3, 0, 0, 0, 0, {}}},
                {U'\u00e9', Glyph{6, -1, 9, 1, 2, {128, 64}}}};
    }

    // The file as two faces written by the class.
    std::string validFile() {
        RememberedGlyphs glyphsToWrite(cacheFolder());
        glyphsToWrite.remember(key(), metrics(), glyphs());
        glyphsToWrite.remember(key(-13, true), metrics(), {});
        glyphsToWrite.renderedBy(renderer());
        EXPECT_TRUE(glyphsToWrite.write());
        return testing_support::readFile(cacheFile());
    }

    bool readsSomething(const std::string& bytes) {
        testing_support::writeFile(cacheFile(), bytes);
        RememberedGlyphs read(cacheFolder());
        read.read();
        return read.find(key()) != nullptr;
    }

    testing_support::TempDir folder_;
};

TEST_F(RememberedGlyphsTest, WhatIsWrittenReadsBackFaceByFace) {
    validFile();
    RememberedGlyphs read(cacheFolder());
    read.read();
    const auto* face = read.find(key());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->metrics.strikeoutOffset, -3);
    EXPECT_EQ(face->metrics.maxWidth, 20);
    ASSERT_EQ(face->glyphs.size(), 3u);
    for (const auto& [character, glyph] : glyphs()) {
        SCOPED_TRACE(static_cast<int>(character));
        const Glyph& back = face->glyphs.at(character);
        EXPECT_EQ(back.advance, glyph.advance);
        EXPECT_EQ(back.left, glyph.left);
        EXPECT_EQ(back.top, glyph.top);
        EXPECT_EQ(back.width, glyph.width);
        EXPECT_EQ(back.height, glyph.height);
        EXPECT_EQ(back.coverage, glyph.coverage);
    }
    EXPECT_NE(read.find(key(-13, true)), nullptr);
    EXPECT_EQ(read.find(key(-12)), nullptr) << "another size is another face";
}

// The fixed part of a face from its path to its first glyph.
constexpr std::size_t kFaceBytesAfterPath = 4 + 4 + 1 + 1 + 8 + 8 + 8 + 40 + 4;

TEST_F(RememberedGlyphsTest, AFileChangedOrDamagedAnywhereIsNothingRemembered) {
    const std::string valid = validFile();
    ASSERT_TRUE(readsSomething(valid));
    // The first face is the smaller key: -13 comes before -11.
    const std::size_t firstPath = headerBytes() + 4;
    const std::size_t firstGlyphCount = firstPath + font().size() + kFaceBytesAfterPath - 4;
    // clang-format off
    const struct {
        const char* change;
        std::size_t at;
        std::string bytes;  // written over the file there; "(cut)" cuts the file there instead
    } changes[] = {
        {"another header",                    0,                              "x"},
        {"a byte more at the end",            valid.size(),                   "\x01"},
        {"another renderer",                  20 + renderer().size() - 1,     "7"},
        {"the renderer as it was not",        20 + renderer().size(),         "\x02"},
        {"more faces than a program has",     headerBytes() - 4,              std::string("\xff\xff\x00\x00", 4)},
        {"a relative path",                   firstPath,                      "f"},
        {"a path longer than the file",       firstPath - 4,                  std::string("\xff\xff\x00\x00", 4)},
        {"a style that is no flag",           firstPath + font().size() + 8,  "\x02"},
        {"nanoseconds of more than a second", firstPath + font().size() + 26, std::string(8, '\xff')},
        {"glyphs for a face that has none",   firstGlyphCount,                "\x01"},
        {"the same face twice",               firstPath + font().size() + 4,  std::string("\xf5\xff\xff\xff\x00", 5)},
        {"cut in the first face",             firstPath + 3,                  "(cut)"},
        {"cut in a glyph",                    valid.size() - 1,               "(cut)"},
    };
    // clang-format on
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        std::string bytes = valid;
        if (c.bytes == "(cut)") bytes.resize(c.at);
        else bytes.replace(c.at, std::min(c.bytes.size(), bytes.size() - std::min(c.at, bytes.size())), c.bytes);
        EXPECT_FALSE(readsSomething(bytes));
    }
    // Cut anywhere at all.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        if (readsSomething(valid.substr(0, length))) ADD_FAILURE() << "cut at " << length;
    }
}

// Another FreeType (an upgrade replaces its file) may draw otherwise: all is drawn again.
TEST_F(RememberedGlyphsTest, GlyphsOfAnotherRendererAreNothingAndNoneAreWrittenWithoutOne) {
    validFile();
    RememberedGlyphs before(cacheFolder());
    before.read();
    ASSERT_NE(before.find(key()), nullptr);
    testing_support::writeFile(renderer(), "FreeType's stand-in, upgraded");
    RememberedGlyphs after(cacheFolder());
    after.read();
    EXPECT_EQ(after.find(key()), nullptr);

    RememberedGlyphs unknown(cacheFolder() + "2");
    unknown.remember(key(), metrics(), glyphs());
    EXPECT_FALSE(unknown.write()) << "no renderer named";
    EXPECT_FALSE(std::filesystem::exists(folder_ / "cache2"));
}

TEST_F(RememberedGlyphsTest, AFaceWhoseFileChangedIsNotUsedAndNotWrittenAgain) {
    validFile();
    RememberedGlyphs read(cacheFolder());
    read.read();
    ASSERT_NE(read.find(key()), nullptr);
    const auto written = std::filesystem::last_write_time(font());
    std::filesystem::last_write_time(font(), written + std::chrono::seconds(3));
    EXPECT_EQ(read.find(key()), nullptr) << "a newer modification time";
    std::filesystem::last_write_time(font(), written);
    EXPECT_NE(read.find(key()), nullptr);
    testing_support::writeFile(font(), testing_support::readFile(font()) + "x");
    std::filesystem::last_write_time(font(), written);
    EXPECT_EQ(read.find(key()), nullptr) << "another size";
    read.renderedBy(renderer());
    ASSERT_TRUE(read.write());
    EXPECT_EQ(testing_support::readFile(cacheFile()).size(), headerBytes()) << "no face left";
}

TEST_F(RememberedGlyphsTest, WhatTheFileCouldNotHoldIsNotRemembered) {
    const struct {
        const char* what;
        GlyphFaceKey key;
        FaceMetrics metrics;
        Glyph glyph;
    } cases[] = {
        {"no such font file", GlyphFaceKey{(folder_ / "gone.ttf").string(), 0, -11, false, false}, metrics(), {}},
        {"a relative path", GlyphFaceKey{"face.ttf", 0, -11, false, false}, metrics(), {}},
        {"no size", key(), FaceMetrics{}, {}},
        {"a glyph whose image is not its size", key(), metrics(), Glyph{5, 0, 5, 2, 2, {1, 2, 3}}},
        {"a glyph too wide", key(), metrics(), Glyph{5, 0, 5, 5000, 1, std::vector<std::uint8_t>(5000)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RememberedGlyphs glyphsToWrite(cacheFolder());
        glyphsToWrite.remember(c.key, c.metrics, {{U'a', c.glyph}});
        EXPECT_EQ(glyphsToWrite.find(c.key), nullptr);
        glyphsToWrite.renderedBy(renderer());
        ASSERT_TRUE(glyphsToWrite.write());
        EXPECT_EQ(testing_support::readFile(cacheFile()).size(), headerBytes());
    }
}

}  // namespace
