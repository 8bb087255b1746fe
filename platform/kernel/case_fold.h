// Case-insensitive comparison of the device's names, as its file system and registry do it.
#pragma once

#include <string_view>

namespace ppc::kernel {

// The upper-case form of a UTF-16 unit for the scripts a French device meets (Latin, Greek,
// Cyrillic); other units are their own.
char16_t foldCase(char16_t unit);

// <0, 0 or >0, comparing folded units in order.
int compareIgnoringCase(std::u16string_view first, std::u16string_view second);
inline bool equalsIgnoringCase(std::u16string_view first, std::u16string_view second) {
    return first.size() == second.size() && compareIgnoringCase(first, second) == 0;
}

}  // namespace ppc::kernel
