// The .res reader against the compiled test image, its truncations and hand-made damage.
// Sources: the .res file's documented format (RESOURCEHEADER, DWORD-aligned entries); refusing a damaged image is the
// layer's choice.
#include <gtest/gtest.h>

#include <windows.h>

#include "res_builder.h"
#include "resources/module.h"
#include "resources/res_format.h"

using namespace resources_test;
using ppc::resources::ResourceEntry;

namespace {

std::vector<ResourceEntry> entriesOf(std::span<const unsigned char> image) {
    std::vector<ResourceEntry> entries;
    EXPECT_TRUE(ppc::resources::parseResImage(image, &entries));
    return entries;
}

// A copy of exactly `length` bytes, so that the sanitizer sees any read past its end.
std::vector<unsigned char> prefix(std::span<const unsigned char> image, std::size_t length) {
    return {image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length)};
}

TEST(ResFormat, ReadsEveryEntryOfTheCompiledImage) {
    const auto entries = entriesOf(testImage());
    // Dialog, menu, the string block of 1..15, of 16..31 and of 40006, two bitmaps, two icon
    // images and their group, the menu-bar description.
    ASSERT_EQ(entries.size(), 11u);
    int bitmaps = 0, namedTypes = 0, namedNames = 0;
    for (const ResourceEntry& entry : entries) {
        bitmaps += entry.type.isOrdinal && entry.type.ordinal == 2;
        namedTypes += !entry.type.isOrdinal;
        namedNames += !entry.name.isOrdinal;
        EXPECT_EQ(entry.data.data() - testImage().data(),
                  static_cast<std::ptrdiff_t>(entry.dataEnd - entry.data.size()));
    }
    EXPECT_EQ(bitmaps, 2);
    EXPECT_EQ(namedTypes, 1);
    EXPECT_EQ(namedNames, 1);
}

TEST(ResFormat, TruncationAtEveryLengthIsRefusedUnlessItFallsBetweenEntries) {
    const auto image = testImage();
    const auto entries = entriesOf(image);
    // Cutting the file where an entry and its padding have ended leaves a shorter valid file.
    const auto isBoundary = [&](std::size_t length) {
        if (length == 32) return true;
        for (const ResourceEntry& entry : entries)
            if (length >= entry.dataEnd && length <= ((entry.dataEnd + 3) & ~std::size_t{3})) return true;
        return false;
    };
    for (std::size_t length = 0; length < image.size(); ++length) {
        const auto bytes = prefix(image, length);
        HINSTANCE module = ppc::resources::openModule(bytes);
        EXPECT_EQ(module != nullptr, isBoundary(length)) << "length " << length;
        if (module) ppc::resources::closeModule(module);
    }
}

std::vector<unsigned char> oneEntry() {
    const unsigned char data[] = {1, 2, 3, 4, 5, 6};
    return ResBuilder().add(10, 7, data).bytes;
}

// Offsets into oneEntry(): its entry starts at 32 with DataSize then HeaderSize.
constexpr std::size_t kDataSize = 32, kHeaderSize = 36;

TEST(ResFormat, DamagedImagesAreRefused) {
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
    };
    // clang-format off
    const Case cases[] = {
        {"header size past the end",           kHeaderSize,     0x1000},
        {"header size below the smallest",     kHeaderSize,         28},
        {"header size not a multiple of four", kHeaderSize,         33},
        {"data past the end",                  kDataSize,            9},  // 7 would still fit in the padding
        {"huge data size",                     kDataSize,   0xFFFFFFF0},
        {"opening entry with data",            0,                    4},
        {"opening entry of another size",      4,                   36},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto bytes = oneEntry();
        for (int i = 0; i < 4; ++i)
            bytes[c.offset + static_cast<std::size_t>(i)] = static_cast<unsigned char>(c.value >> (8 * i));
        std::vector<ResourceEntry> entries;
        EXPECT_FALSE(ppc::resources::parseResImage(bytes, &entries)) << c.what;
        EXPECT_TRUE(entries.empty()) << c.what;
        EXPECT_EQ(ppc::resources::openModule(bytes), nullptr) << c.what;
    }
    std::vector<ResourceEntry> entries;
    EXPECT_TRUE(ppc::resources::parseResImage(oneEntry(), &entries));
}

TEST(ResFormat, NameWithoutTerminatorIsRefused) {
    // A type name whose units fill the whole header: no zero before the fixed tail.
    std::vector<unsigned char> bytes = ResBuilder().bytes;
    putDword(bytes, 0);
    putDword(bytes, 8 + 8 + 16);
    testing_support::putUnits(bytes, u"ABCD");
    for (int i = 0; i < 16; ++i) bytes.push_back(0);
    EXPECT_EQ(ppc::resources::openModule(bytes), nullptr);
    // The same at the very end of the file, with no tail at all.
    std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 16);
    EXPECT_EQ(ppc::resources::openModule(cut), nullptr);
}

TEST(ResFormat, NamesAndOrdinalsAreKept) {
    const unsigned char data[] = {9};
    const auto bytes = ResBuilder().add(u"SHMENUBAR", 400, data).add(3, u"CAFÉ", {}).bytes;
    std::vector<ResourceEntry> entries;
    ASSERT_TRUE(ppc::resources::parseResImage(bytes, &entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(entries[0].type.isOrdinal);
    EXPECT_EQ(entries[0].type.text, u"SHMENUBAR");
    EXPECT_EQ(entries[0].name.ordinal, 400);
    EXPECT_EQ(entries[0].language, 0x0409);
    ASSERT_EQ(entries[0].data.size(), 1u);
    EXPECT_EQ(entries[0].data[0], 9);
    EXPECT_EQ(entries[1].name.text, u"CAFÉ");
    EXPECT_TRUE(entries[1].data.empty());
}

}  // namespace
