// The device's UTF-16 strings: their surrogate pairs, and conversions to and from the host's UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ppc {

// A high surrogate (U+D800 to U+DBFF) then a low one (U+DC00 to U+DFFF) stand for one code point
// above U+FFFF; either alone is no character.
constexpr bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
constexpr bool isSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// Whether text[at] and text[at + 1] are a pair.
constexpr bool isSurrogatePairAt(std::u16string_view text, std::size_t at) {
    return at + 1 < text.size() && isHighSurrogate(text[at]) && isLowSurrogate(text[at + 1]);
}

// The code point that a high and a low surrogate stand for.
constexpr char32_t combineSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// What stands for a unit or a byte that is no character.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point at text[*at], moving *at past it: a pair is one, a lone surrogate U+FFFD.
constexpr char32_t nextCodePoint(std::u16string_view text, std::size_t* at) {
    const char32_t unit = text[*at];
    if (isSurrogatePairAt(text, *at)) {
        *at += 2;
        return combineSurrogates(unit, text[*at - 1]);
    }
    ++*at;
    return isSurrogate(unit) ? kReplacementCharacter : unit;
}

// Unpaired surrogates and invalid bytes become U+FFFD.
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

// Length of a zero-terminated UTF-16 string; 0 for a null pointer.
std::size_t length16(const char16_t* text);

}  // namespace ppc
