// The .res image format: its entries read out of a byte span, every offset and size checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ppc::resources {

// A resource type or name: an ordinal, or a string as the compiler stored it.
struct ResourceId {
    bool isOrdinal = true;
    std::uint16_t ordinal = 0;
    std::u16string text;
};

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    std::uint16_t language = 0;
    std::span<const unsigned char> data;
    // Where the entry starts in the image and where its data ends (before any padding).
    std::size_t offset = 0;
    std::size_t dataEnd = 0;
};

// The entries of a .res image, in file order, without the empty entry that opens the file.
// False, leaving `entries` empty, for anything that is not a whole, well-formed image; the
// alignment padding after the last entry may be missing.
bool parseResImage(std::span<const unsigned char> image, std::vector<ResourceEntry>* entries);

}  // namespace ppc::resources
