// Reading .res images: a hostile or truncated image must fail cleanly, never read out of bounds.
#include "res_format.h"

namespace ppc::resources {

namespace {

// DataSize, HeaderSize, the smallest TYPE and NAME (two ordinals), then DataVersion,
// MemoryFlags, LanguageId, Version and Characteristics.
constexpr std::size_t kSmallestHeader = 8 + 4 + 4 + 16;
constexpr std::size_t kHeaderTail = 16;

std::size_t alignedToDword(std::size_t offset) {
    return (offset + 3) & ~std::size_t{3};
}

class Reader {
public:
    Reader(std::span<const unsigned char> bytes, std::size_t position, std::size_t limit)
        : bytes_(bytes), position_(position), limit_(limit) {}

    bool word(std::uint16_t* value) {
        if (limit_ - position_ < 2) return false;
        *value = static_cast<std::uint16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
        position_ += 2;
        return true;
    }
    bool dword(std::uint32_t* value) {
        std::uint16_t low = 0, high = 0;
        if (!word(&low) || !word(&high)) return false;
        *value = low | (static_cast<std::uint32_t>(high) << 16);
        return true;
    }
    // 0xFFFF and an ordinal, or a zero-terminated UTF-16 string.
    bool identifier(ResourceId* id) {
        std::uint16_t unit = 0;
        if (!word(&unit)) return false;
        if (unit == 0xFFFF) {
            id->isOrdinal = true;
            return word(&id->ordinal);
        }
        id->isOrdinal = false;
        id->text.clear();
        while (unit != 0) {
            id->text.push_back(static_cast<char16_t>(unit));
            if (!word(&unit)) return false;
        }
        return true;
    }
    std::size_t position() const { return position_; }

private:
    std::span<const unsigned char> bytes_;
    std::size_t position_;
    std::size_t limit_;
};

// One entry at `offset`; on success `next` is where the following one would start.
bool readEntry(std::span<const unsigned char> image, std::size_t offset, ResourceEntry* entry, std::size_t* next) {
    const std::size_t size = image.size();
    if (size - offset < kSmallestHeader) return false;
    Reader fixed(image, offset, size);
    std::uint32_t dataSize = 0, headerSize = 0;
    fixed.dword(&dataSize);
    fixed.dword(&headerSize);
    if (headerSize < kSmallestHeader || headerSize % 4 != 0 || headerSize > size - offset) return false;
    const std::size_t dataStart = offset + headerSize;
    if (dataSize > size - dataStart) return false;

    // The names may use only the part of the header before its fixed tail.
    const std::size_t namesEnd = dataStart - kHeaderTail;
    Reader names(image, fixed.position(), namesEnd);
    if (!names.identifier(&entry->type) || !names.identifier(&entry->name)) return false;
    if (alignedToDword(names.position()) > namesEnd) return false;

    Reader tail(image, namesEnd, dataStart);
    std::uint32_t dataVersion = 0;
    std::uint16_t memoryFlags = 0;
    tail.dword(&dataVersion);
    tail.word(&memoryFlags);
    tail.word(&entry->language);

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
