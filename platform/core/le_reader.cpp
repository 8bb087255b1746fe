// The little-endian reader: every read checks what is left before it touches a byte.
#include "core/le_reader.h"

namespace ppc {

LeReader::LeReader(std::span<const unsigned char> bytes, std::size_t position) : bytes_(bytes) {
    if (position <= bytes.size()) {
        position_ = position;
    } else {
        position_ = bytes.size();
        ok_ = false;
    }
}

bool LeReader::fits(std::size_t count) {
    if (ok_ && count > remaining()) ok_ = false;
    return ok_;
}

std::uint64_t LeReader::number(std::size_t size) {
    if (!fits(size)) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = (value << 8) | bytes_[position_ + i];
    position_ += size;
    return value;
}

std::uint8_t LeReader::u8() {
    return static_cast<std::uint8_t>(number(1));
}

std::uint16_t LeReader::u16() {
    return static_cast<std::uint16_t>(number(2));
}

std::int16_t LeReader::s16() {
    return static_cast<std::int16_t>(number(2));
}

std::uint32_t LeReader::u32() {
    return static_cast<std::uint32_t>(number(4));
}

std::uint64_t LeReader::u64() {
    return number(8);
}

std::u16string LeReader::text16() {
    if (!ok_) return {};
    // The terminator is found first, so that a string without one moves nothing.
    std::size_t units = 0;
    for (std::size_t at = position_;; at += 2, ++units) {
        if (bytes_.size() - at < 2) {
            ok_ = false;
            return {};
        }
        if (bytes_[at] == 0 && bytes_[at + 1] == 0) break;
    }
    std::u16string text(units, u'\0');
    for (char16_t& unit : text) unit = static_cast<char16_t>(u16());
    position_ += 2;
    return text;
}

std::span<const unsigned char> LeReader::bytes(std::size_t count) {
    if (!fits(count)) return {};
    position_ += count;
    return bytes_.subspan(position_ - count, count);
}

bool LeReader::skip(std::size_t count) {
    if (fits(count)) position_ += count;
    return ok_;
}

bool LeReader::alignTo(std::size_t boundary) {
    const std::size_t past = boundary > 1 ? position_ % boundary : 0;
    return past == 0 ? ok_ : skip(boundary - past);
}

std::span<const unsigned char> LeReader::since(std::size_t start) const {
    if (!ok_ || start > position_) return {};
    return bytes_.subspan(start, position_ - start);
}

}  // namespace ppc
