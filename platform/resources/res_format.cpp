// Reading .res images: a hostile or truncated image must fail cleanly, never read out of bounds.
#include "res_format.h"

#include "core/le_reader.h"

namespace ppc::resources {

namespace {

// DataSize, HeaderSize, the smallest TYPE and NAME (two ordinals), then DataVersion,
// MemoryFlags, LanguageId, Version and Characteristics.
constexpr std::size_t kSmallestHeader = 8 + 4 + 4 + 16;
constexpr std::size_t kHeaderTail = 16;

std::size_t alignedToDword(std::size_t offset) {
    return (offset + 3) & ~std::size_t{3};
}

// 0xFFFF and an ordinal, or a zero-terminated UTF-16 string.
bool readIdentifier(LeReader& in, ResourceId* id) {
    const std::uint16_t first = in.u16();
    id->isOrdinal = first == 0xFFFF;
    id->text.clear();
    if (id->isOrdinal) id->ordinal = in.u16();
    else if (first != 0) id->text = static_cast<char16_t>(first) + in.text16();
    return in.ok();
}

// One entry at `offset`; on success `next` is where the following one would start.
bool readEntry(std::span<const unsigned char> image, std::size_t offset, ResourceEntry* entry, std::size_t* next) {
    const std::size_t size = image.size();
    if (size - offset < kSmallestHeader) return false;
    LeReader fixed(image, offset);
    const std::uint32_t dataSize = fixed.u32();
    const std::uint32_t headerSize = fixed.u32();
    if (headerSize < kSmallestHeader || headerSize % 4 != 0 || headerSize > size - offset) return false;
    const std::size_t dataStart = offset + headerSize;
    if (dataSize > size - dataStart) return false;

    // The names may use only the part of the header before its fixed tail.
    const std::size_t namesEnd = dataStart - kHeaderTail;
    LeReader names(image.first(namesEnd), fixed.position());
    if (!readIdentifier(names, &entry->type) || !readIdentifier(names, &entry->name) || !names.alignTo(4)) return false;

    // DataVersion and MemoryFlags, then the language.
    LeReader tail(image.first(dataStart), namesEnd);
    tail.skip(4 + 2);
    entry->language = tail.u16();

    entry->data = image.subspan(dataStart, dataSize);
    entry->offset = offset;
    entry->dataEnd = dataStart + dataSize;
    *next = alignedToDword(entry->dataEnd);
    return true;
}

bool isOpeningEntry(const ResourceEntry& entry) {
    return entry.data.empty() && entry.type.isOrdinal && entry.type.ordinal == 0 && entry.name.isOrdinal &&
           entry.name.ordinal == 0 && entry.dataEnd == kSmallestHeader;
}

}  // namespace

bool parseResImage(std::span<const unsigned char> image, std::vector<ResourceEntry>* entries) {
    entries->clear();
    ResourceEntry opening;
    std::size_t offset = 0;
    if (!readEntry(image, 0, &opening, &offset) || !isOpeningEntry(opening)) return false;
    std::vector<ResourceEntry> found;
    while (offset < image.size()) {
        ResourceEntry entry;
        if (!readEntry(image, offset, &entry, &offset)) return false;
        found.push_back(std::move(entry));
    }
    *entries = std::move(found);
    return true;
}

}  // namespace ppc::resources
