// Conversions between the device's UTF-16 strings and the host's UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace ppc {

// Unpaired surrogates and invalid bytes become U+FFFD.
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

// Length of a zero-terminated UTF-16 string; 0 for a null pointer.
std::size_t length16(const char16_t* text);

}  // namespace ppc
