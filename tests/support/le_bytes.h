// Little-endian words written into test data (resources, templates, saved games), as the device stores them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// `Bytes` is a std::vector<unsigned char> or a std::string.

// Appends the low 16 bits of `value`, low byte first.
template <class Bytes>
void putWord(Bytes& bytes, std::uint32_t value) {
    using Byte = typename Bytes::value_type;
    bytes.push_back(static_cast<Byte>(value & 0xFF));
    bytes.push_back(static_cast<Byte>((value >> 8) & 0xFF));
}

template <class Bytes>
void putDword(Bytes& bytes, std::uint32_t value) {
    putWord(bytes, value & 0xFFFF);
    putWord(bytes, value >> 16);
}

// Writes the low 16 bits of `value` over the two bytes at `at`.
template <class Bytes>
void overwriteWord(Bytes& bytes, std::size_t at, std::uint32_t value) {
    using Byte = typename Bytes::value_type;
    bytes.at(at) = static_cast<Byte>(value & 0xFF);
    bytes.at(at + 1) = static_cast<Byte>((value >> 8) & 0xFF);
}

// UTF-16 units, one word each, without a terminator.
template <class Bytes>
void putUnits(Bytes& bytes, std::u16string_view units) {
    for (const char16_t unit : units) putWord(bytes, unit);
}

// The words given, in order.
inline std::vector<unsigned char> wordBytes(std::initializer_list<std::uint32_t> values) {
    std::vector<unsigned char> bytes;
    for (const std::uint32_t value : values) putWord(bytes, value);
    return bytes;
}

}  // namespace testing_support
